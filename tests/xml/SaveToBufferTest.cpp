// The two-call protocol of the buffer save: a size query, then a buffer of that size.
#include <gtest/gtest.h>

#include <vector>

#include "StateSaveSupport.h"
#include "support/ByteCompare.h"
#include "support/EngineHandle.h"
#include "support/TempFolder.h"

namespace {

// Buffers are painted with this byte before a save, so a byte that still holds it afterwards
// counts as unwritten.
constexpr unsigned char kFill = 0xA5;

uint32_t QuerySize(IVOM_Picture* p) {
    uint32_t size = 0;
    EXPECT_EQ(S_OK, p->SaveXmlToBuffer(nullptr, &size));
    return size;
}

}  // namespace

TEST(SaveToBuffer, SizeQueryThenFillGivesTheTextWithoutTheMark) {
    EngineHandle engine;
    const uint32_t size = QuerySize(engine.get());
    // More than four bytes keeps the first and the last UTF-16 unit, both read below, apart and
    // inside the buffer.
    ASSERT_GT(size, 4u);

    std::vector<unsigned char> buffer(size, kFill);
    uint32_t count = size;
    ASSERT_EQ(S_OK, engine->SaveXmlToBuffer(buffer.data(), &count));
    EXPECT_EQ(size, count);
    EXPECT_EQ(0x3C, buffer[0]);  // '<' of the declaration, no FF FE
    EXPECT_EQ(0x00, buffer[1]);
    // The last two bytes are a UTF-16 terminator, and the reported size counts them.
    EXPECT_EQ(0x00, buffer[size - 2]);
    EXPECT_EQ(0x00, buffer[size - 1]);
    // The file holds the memory save's bytes, order mark first (a fresh engine's sync
    // changes nothing that is written).
    TempFolder folder;
    ASSERT_EQ(S_OK, engine->SaveXmlFile(folder.Child16("fresh.xml").c_str()));
    const std::vector<unsigned char> file = ReadBytes(folder.Child("fresh.xml"));
    // The totals agree because two differences cancel out: the file gains the two-byte mark and
    // lacks the two-byte terminator. Hence the comparison below skips 2 bytes in the file and
    // stops at size - 2.
    ASSERT_EQ(size, file.size());
    EXPECT_EQ(0xFF, file[0]);
    EXPECT_EQ(0xFE, file[1]);
    EXPECT_TRUE(EqualBytes(buffer.data(), file.data() + 2, size - 2));
}

TEST(SaveToBuffer, WrongCountsAndBuffersChangeNothing) {
    EngineHandle engine;
    const uint32_t size = QuerySize(engine.get());
    std::vector<unsigned char> buffer(size + 64, kFill);

    // One byte short is refused outright: no partial text is written, and count keeps the caller's
    // value instead of receiving the needed size.
    uint32_t count = size - 1;
    EXPECT_EQ(E_INVALIDARG, engine->SaveXmlToBuffer(buffer.data(), &count));
    EXPECT_EQ(size - 1, count);
    EXPECT_TRUE(AllBytesAre(buffer.data(), buffer.size(), kFill));

    count = size;
    EXPECT_EQ(E_INVALIDARG, engine->SaveXmlToBuffer(nullptr, &count));
    EXPECT_EQ(size, count);
    EXPECT_EQ(E_INVALIDARG, engine->SaveXmlToBuffer(buffer.data(), nullptr));
    EXPECT_TRUE(AllBytesAre(buffer.data(), buffer.size(), kFill));
}

TEST(SaveToBuffer, CountFrom2To31IsACapacity) {
    EngineHandle engine;
    const uint32_t size = QuerySize(engine.get());
    std::vector<unsigned char> buffer(size + 64, kFill);
    // As a signed 32-bit number this count would be negative and look smaller than size. The real
    // buffer has just 64 spare bytes, which must stay untouched.
    uint32_t count = 0x80000000u;
    ASSERT_EQ(S_OK, engine->SaveXmlToBuffer(buffer.data(), &count));
    EXPECT_EQ(size, count);
    EXPECT_EQ(0x3C, buffer[0]);
    EXPECT_TRUE(AllBytesAre(buffer.data() + size, 64, kFill));
}
