// Mask files read into the padded mask image: the raw layouts and their size rules, the
// extension that sends a file to the decoder, and the refusals that leave the record alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/source/MaskFile.h"
#include "tests/engine/source/RecordingDecoder.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes raw and picture mask files into a temporary folder, reads each with ReadMaskFile and
// compares the returned code and the filled record with what the table row expects. RawMask takes
// the pixel count apart from the width and height, so a header can disagree with the bytes behind
// it. EarlierMask performs a successful read first, which gives a later failing read something it
// could damage. RecordingDecoder takes the decoder's place and notes the calls it gets, so a test
// can tell whether a file went to it and in what order.
std::vector<uint8_t> RawMask(uint32_t w, uint32_t h, size_t pixelBytes) {
    std::vector<uint8_t> file(8 + pixelBytes);
    for (int i = 0; i < 4; ++i) {
        file[size_t(i)] = uint8_t(w >> (8 * i));
        file[size_t(4 + i)] = uint8_t(h >> (8 * i));
    }
    // The pattern runs 1, 8, 15 and so on, and wraps in a byte: i = 37 gives 260, stored as 4.
    // Since 7 is odd, 256 neighbouring bytes all differ, so a row or column read from the wrong
    // offset shows up.
    for (size_t i = 0; i < pixelBytes; ++i) file[8 + i] = uint8_t(i * 7 + 1);
    return file;
}

// The record as an earlier load left it, which a failed read must not change.
struct EarlierMask {
    // The null check is fatal because the next line reads through Bits. It leaves only this
    // method, so the calling test goes on with its next row.
    void ExpectUnchanged(const std::string& name) const {
        EXPECT_EQ(mask.Width, 1) << name;
        EXPECT_EQ(mask.Height, 1) << name;
        ASSERT_NE(mask.Bits, nullptr) << name;
        EXPECT_EQ(mask.Bits[0], 42) << name;
    }
    // Constructors cannot use the fatal ASSERT macros, which return from the function, so a failed
    // first read is reported here and then shows again in ExpectUnchanged.
    explicit EarlierMask(TempFolder& f) : folder(f) {
        std::vector<uint8_t> file = RawMask(1, 1, 1);
        // Index 8 is the first pixel behind the two 4-byte sizes.
        file[8] = 42;
        folder.WriteFile("earlier.raw", file);
        EXPECT_EQ(ReadMaskFile(folder.Child16("earlier.raw"), nullptr, &mask), S_OK);
    }

    TempFolder& folder;
    MaskImageRecord mask{};
};

TEST(MaskFileTest, RawSizesFollowTheFileSize) {
    struct Row {
        const char* name;
        std::vector<uint8_t> file;
        HRESULT expected;
        int32_t w, h;
        size_t firstPixel;  // offset of pixel (0, 0) in the file
    };
    // The file is 76800 bytes in total, which is 320 x 240, so the 7 x 9 header is itself pixel
    // data: the first pixel is expected to be 7 and the fifth 9.
    std::vector<uint8_t> headerless = RawMask(7, 9, 76800 - 8);  // a header that lies
    // 3 x 0xAAAAAAAB is 1 in 32 bits, so 9 bytes would seem to hold it.
    const std::vector<uint8_t> wrapping = RawMask(3, 0xAAAAAAABu, 1);
    const std::vector<Row> rows = {
        {"76800 bytes, whatever the header", headerless, S_OK, 320, 240, 0},
        {"320 x 240 with its header", RawMask(320, 240, 76800), S_OK, 320, 240, 8},
        {"one byte short of its header", RawMask(320, 240, 76799), E_INVALIDARG, 0, 0, 0},
        {"one byte over its header", RawMask(3, 2, 7), E_INVALIDARG, 0, 0, 0},
        {"8 bytes", RawMask(0, 0, 0), E_INVALIDARG, 0, 0, 0},
        {"fewer than 8 bytes", {1, 0, 0, 0}, E_INVALIDARG, 0, 0, 0},
        {"empty file", {}, E_INVALIDARG, 0, 0, 0},
        {"9 bytes at 1 x 1", RawMask(1, 1, 1), S_OK, 1, 1, 8},
        {"0xFFFFFFFF squared in 9 bytes", RawMask(0xFFFFFFFFu, 0xFFFFFFFFu, 1), E_INVALIDARG, 0, 0,
         0},
        {"a header whose product wraps in 32 bits", wrapping, E_INVALIDARG, 0, 0, 0},
        {"a zero side", RawMask(0, 5, 1), E_INVALIDARG, 0, 0, 0},
        {"wider than the bound", RawMask(40000, 1, 40000), E_INVALIDARG, 0, 0, 0},
    };
    TempFolder folder;
    for (const Row& row : rows) {
        folder.WriteFile("mask.raw", row.file);
        MaskImageRecord mask{};
        ASSERT_EQ(ReadMaskFile(folder.Child16("mask.raw"), nullptr, &mask), row.expected)
            << row.name;
        // Refused rows never reach the layout checks, so their sizes and offset are just zeros.
        if (FAILED(row.expected)) {
            EXPECT_FALSE(mask.Base) << row.name;
            continue;
        }
        ASSERT_EQ(mask.Width, row.w) << row.name;
        ASSERT_EQ(mask.Height, row.h) << row.name;
        // One border column on each side: 320 pixels give a stride of 322.
        ASSERT_EQ(mask.Stride, row.w + 2) << row.name;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(mask.Aligned) % 32, 0u) << row.name;
        // Skips the border row and the left border column. At 320 wide, Bits lies 323 bytes past
        // Aligned, so it is Aligned, not Bits, that sits on the 32-byte boundary.
        EXPECT_EQ(mask.Bits, mask.Aligned + mask.Stride + 1) << row.name;
        // For 320 x 240 this is 322 * 242 + 32 = 77956 bytes; the extra 32 leave room to move the
        // start up to the boundary.
        EXPECT_GE(mask.Size, (row.w + 2) * (row.h + 2) + 32) << row.name;
        // Running from -1 to the size itself takes in the ring; x = y = -1 lands exactly on
        // Aligned.
        for (int32_t y = -1; y <= row.h; ++y)
            for (int32_t x = -1; x <= row.w; ++x) {
                const BYTE got = mask.Bits[y * mask.Stride + x];
                // Ring pixels must be 0 and have no byte in the file, so the file is indexed only
                // when this is false.
                const bool ring = x < 0 || y < 0 || x == row.w || y == row.h;
                const BYTE expected =
                    ring ? 0 : row.file[row.firstPixel + size_t(y) * size_t(row.w) + size_t(x)];
                ASSERT_EQ(got, expected) << row.name << " at " << x << "," << y;
            }
    }
}

TEST(MaskFileTest, ExtensionChoosesTheDecoder) {
    struct Row {
        const char* name;
        bool picture;
    };
    // Letter case does not matter, but the dot does, and only the last extension counts: "png" and
    // "a.png.raw" are both read as raw.
    const Row rows[] = {
        {"mask.png", true},  {"mask.PNG", true}, {"mask.Png", true}, {"mask.pn", false},
        {"mask.raw", false}, {"mask", false},    {"png", false},     {"a.png.raw", false},
    };
    TempFolder folder;
    for (const Row& row : rows) {
        // A 2 x 1 raw mask, which the decoder stand-in reads as a 3 x 2 picture.
        folder.WriteFile(row.name, RawMask(2, 1, 2));
        RecordingDecoder decoder;
        decoder.Width = 3;
        decoder.Height = 2;
        // The value sits in the alpha byte over white, so the mask must come from alpha: pixel (2,
        // 1) has index 5 and gives 55.
        decoder.Pixel = [](int32_t x, int32_t y, int32_t, int32_t) {
            return uint32_t(10 * (y * 3 + x) + 5) << 24 | 0x00FFFFFFu;
        };
        MaskImageRecord mask{};
        // The decoder is offered for every name, so an empty call list means the name alone kept
        // it out.
        ASSERT_EQ(ReadMaskFile(folder.Child16(row.name), &decoder, &mask), S_OK) << row.name;
        EXPECT_EQ(IsPictureMaskName(folder.Child16(row.name)), row.picture) << row.name;
        if (row.picture) {
            EXPECT_EQ(decoder.Calls,
                      (std::vector<std::string>{"open", "width", "height", "decode", "close"}))
                << row.name;
            EXPECT_EQ(decoder.OpenedPath, folder.Child16(row.name));
            ASSERT_EQ(mask.Width, 3);
            ASSERT_EQ(mask.Height, 2);
            for (int32_t i = 0; i < 6; ++i)
                EXPECT_EQ(mask.Bits[(i / 3) * mask.Stride + i % 3], 10 * i + 5) << row.name;
        } else {
            EXPECT_TRUE(decoder.Calls.empty()) << row.name;
            EXPECT_EQ(mask.Width, 2) << row.name;
            EXPECT_EQ(mask.Height, 1) << row.name;
        }
    }
}

TEST(MaskFileTest, FailedReadsLeaveTheRecordAlone) {
    TempFolder folder;
    // The header asks for 16 pixels and 3 follow.
    folder.WriteFile("short.raw", RawMask(4, 4, 3));
    folder.WriteFile("picture.png", "not read by the stand-in");
    // This path exists and ends in .raw but is no file, so a bare existence check would let it
    // through.
    std::filesystem::create_directory(folder.Child("folder.raw"));
    struct Row {
        const char* name;
        std::u16string path;
        bool withDecoder;
        HRESULT openResult, decodeResult;
        int32_t pictureW;
        HRESULT expected;
    };
    // The code tells the failures apart: a missing decoder gives E_POINTER, a failed decode
    // E_OUTOFMEMORY, and the other refusals E_INVALIDARG.
    const std::vector<Row> rows = {
        {"empty path", u"", true, S_OK, S_OK, 2, E_INVALIDARG},
        {"missing file", folder.Child16("missing.raw"), true, S_OK, S_OK, 2, E_INVALIDARG},
        {"a folder", folder.Child16("folder.raw"), true, S_OK, S_OK, 2, E_INVALIDARG},
        {"wrong raw size", folder.Child16("short.raw"), true, S_OK, S_OK, 2, E_INVALIDARG},
        {"picture without a decoder", folder.Child16("picture.png"), false, S_OK, S_OK, 2,
         E_POINTER},
        {"picture the decoder cannot open", folder.Child16("picture.png"), true, E_FAIL, S_OK, 2,
         E_INVALIDARG},
        {"picture the decoder cannot decode", folder.Child16("picture.png"), true, S_OK, E_FAIL, 2,
         E_OUTOFMEMORY},
        {"picture beyond the bound", folder.Child16("picture.png"), true, S_OK, S_OK, 40000,
         E_INVALIDARG},
    };
    for (const Row& row : rows) {
        // Built anew for each row, so damage done by one row cannot carry over into the next.
        EarlierMask earlier(folder);
        RecordingDecoder decoder;
        decoder.OpenResult = row.openResult;
        decoder.DecodeResult = row.decodeResult;
        decoder.Width = row.pictureW;
        EXPECT_EQ(ReadMaskFile(row.path, row.withDecoder ? &decoder : nullptr, &earlier.mask),
                  row.expected)
            << row.name;
        earlier.ExpectUnchanged(row.name);
        // An opened decoder is always closed again.
        if (!decoder.Calls.empty()) {
            EXPECT_EQ(decoder.Calls.back(), "close") << row.name;
        }
    }
}

}  // namespace
