// Calls with bad arguments or out of order fail with a clear error and change nothing.
#include "DecoderFixture.h"

namespace quenlet_test {
namespace {

// Makes calls that the decoder must refuse, for their arguments or because no picture is open, and
// checks the result code along with what must stay as it was: the caller's buffer and values, and
// the picture already open. Buffers are filled with kUntouched first, so a stray write shows. The
// last test covers the reverse, option values without a meaning that are accepted and change
// nothing.
constexpr uint8_t kUntouched = 0xC3;

// A picture is opened first so that the refusals come from the arguments; with nothing open,
// Decode gives E_FAIL instead.
TEST_F(DecoderFixture, DecodeRefusesBadArgumentsAndLeavesTheBufferAlone) {
    ASSERT_EQ(OpenFile("picture.png", EncodeRgbaPng(FilledPicture(8, 8, kRed))), S_OK);
    struct Case {
        int32_t width, height, pitch;
        HRESULT expected;
    };
    // clang-format off
    const Case cases[] = {
        {0, 4, 16, E_INVALIDARG},  {-1, 4, 16, E_INVALIDARG}, {4, 0, 16, E_INVALIDARG},
        {4, -3, 16, E_INVALIDARG}, {4, 4, 15, E_INVALIDARG},  {4, 4, -16, E_INVALIDARG},
        {65537, 1, 65537 * 4, E_INVALIDARG},       // wider than two of the largest pictures
        {0x20000000, 1, 0x7FFFFFFF, E_INVALIDARG},  // 4 x width does not fit 32 bits
    };
    // clang-format on
    std::vector<uint8_t> buffer(256, kUntouched);
    // A pitch of 15 is one byte short of a row of 4 pixels, 4 x 4 = 16. For the last case 4 x
    // 0x20000000 is 0x80000000, one more than int32_t can hold.
    for (const Case& c : cases) {
        EXPECT_EQ(decoder_->Decode(buffer.data(), c.width, c.height, c.pitch), c.expected)
            << c.width << " x " << c.height << " pitch " << c.pitch;
    }
    EXPECT_EQ(decoder_->Decode(nullptr, 4, 4, 16), E_POINTER);
    for (uint8_t b : buffer) EXPECT_EQ(b, kUntouched);
}

TEST_F(DecoderFixture, NothingOpenBeforeOpenAndAfterClose) {
    int32_t value = -1;
    EXPECT_EQ(decoder_->GetWidth(&value), E_FAIL);
    EXPECT_EQ(decoder_->GetHeight(&value), E_FAIL);
    EXPECT_EQ(value, -1);
    std::vector<uint8_t> buffer(64, kUntouched);
    EXPECT_EQ(decoder_->Decode(buffer.data(), 4, 4, 16), E_FAIL);

    ASSERT_EQ(OpenFile("picture.png", EncodeRgbaPng(FilledPicture(5, 3, kRed))), S_OK);
    EXPECT_EQ(decoder_->GetWidth(&value), S_OK);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(decoder_->GetHeight(&value), S_OK);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(decoder_->Close(), S_OK);
    EXPECT_EQ(decoder_->GetWidth(&value), E_FAIL);
    EXPECT_EQ(decoder_->Decode(buffer.data(), 4, 4, 16), E_FAIL);
    // One check covers both refused decodes, before Open and after Close.
    for (uint8_t b : buffer) EXPECT_EQ(b, kUntouched);
    // Nothing is open here, yet the answer is E_POINTER and not E_FAIL: the pointer is checked
    // before the state.
    EXPECT_EQ(decoder_->GetWidth(nullptr), E_POINTER);
    EXPECT_EQ(decoder_->GetHeight(nullptr), E_POINTER);
}

TEST_F(DecoderFixture, OpenRefusesMissingPathAndKeepsTheOpenFile) {
    ASSERT_EQ(OpenFile("picture.png", EncodeRgbaPng(FilledPicture(5, 3, kRed))), S_OK);
    EXPECT_EQ(decoder_->Open(nullptr), E_POINTER);
    // A null or empty path is refused before the open picture is given up, unlike a path that
    // names no file, which closes it.
    EXPECT_EQ(decoder_->Open(u""), E_INVALIDARG);
    EXPECT_EQ(OpenSize().cx, 5);
}

TEST_F(DecoderFixture, OptionsTakeKnownIdsAndAnyValue) {
    void* out = nullptr;
    ASSERT_EQ(decoder_->QueryInterface(IID_QuenletOptions, &out), S_OK);
    auto* options = static_cast<QuenletOptions*>(out);
    const uint32_t value = 12345;
    for (uint32_t id : {QuenletOptionDecode, QuenletOptionView, QuenletOptionJpsLayout})
        EXPECT_EQ(options->SetOption(id, &value), S_OK) << id;
    EXPECT_EQ(options->SetOption(99, &value), E_INVALIDARG);
    EXPECT_EQ(options->SetOption(QuenletOptionView, nullptr), E_POINTER);
    // Gives back only the reference from QueryInterface; decoder_ keeps the object alive.
    options->Release();
    // Values without a meaning leave the picture as it is.
    ASSERT_EQ(OpenFile("picture.png", EncodeRgbaPng(LeftRightPicture(8, 2, kRed, kBlue))), S_OK);
    EXPECT_EQ(OpenSize().cx, 8);
    const DecodedBuffer decoded = DecodeOpenPicture(decoder_.get(), 8, 2);
    ASSERT_EQ(decoded.result, S_OK);
    // PNG is lossless and nothing is scaled, so the colours must match exactly.
    EXPECT_TRUE(ColourNear(decoded.At(0, 0), kRed, 0));
    EXPECT_TRUE(ColourNear(decoded.At(7, 1), kBlue, 0));
}

}  // namespace
}  // namespace quenlet_test
