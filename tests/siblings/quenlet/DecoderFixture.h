// A loaded module, a fresh decoder and a temporary folder for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PixelChecks.h"
#include "QuenletModule.h"
#include "tests/support/TempFolder.h"

namespace quenlet_test {

class DecoderFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(decoder_.get(), nullptr); }

    // Writes the file and opens it.
    HRESULT OpenFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        folder_.WriteFile(name, bytes);
        return decoder_->Open(folder_.Child16(name).c_str());
    }

    SIZE OpenSize() {
        SIZE size{-1, -1};
        EXPECT_EQ(decoder_->GetWidth(&size.cx), S_OK);
        EXPECT_EQ(decoder_->GetHeight(&size.cy), S_OK);
        return size;
    }

    // Decodes the open file at the size it reports, which must be `expected`.
    DecodedBuffer DecodeAtReportedSize(SIZE expected) {
        const SIZE size = OpenSize();
        EXPECT_EQ(size.cx, expected.cx);
        EXPECT_EQ(size.cy, expected.cy);
        return DecodeOpenPicture(decoder_.get(), size.cx, size.cy);
    }

    void SetOption(uint32_t id, uint32_t value) {
        void* options = nullptr;
        ASSERT_EQ(decoder_->QueryInterface(IID_QuenletOptions, &options), S_OK);
        EXPECT_EQ(static_cast<QuenletOptions*>(options)->SetOption(id, &value), S_OK);
        static_cast<QuenletOptions*>(options)->Release();
    }

    QuenletModule module_;
    DecoderRef decoder_{module_.CreateDecoder()};
    TempFolder folder_;
};

}  // namespace quenlet_test
