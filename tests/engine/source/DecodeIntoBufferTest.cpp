// Decoding a source file into a FrameBuffer: at the decode size, both views side by side
// for a stereoscopic file, the region reset to the decoded picture unless kept, and a failed
// decode leaving no picture behind.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/SourceRecords.h"
#include "tests/engine/source/RecordingDecoder.h"
#include "tests/engine/source/SourceEngine.h"

namespace {

uint32_t PixelAt(const FrameBuffer& frame, int32_t x, int32_t y) {
    const BYTE* at = frame.Bits + static_cast<ptrdiff_t>(y) * frame.Pitch + x * 4;
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// Each pixel names its place and the size of the decode that wrote it.
uint32_t PlacePixel(int32_t x, int32_t y, int32_t, int32_t) {
    return 0xFF000000u | static_cast<uint32_t>(y & 0xFF) << 8 | static_cast<uint32_t>(x & 0xFF);
}

class DecodeIntoBuffer : public ::testing::Test, protected RecordedEngine {
protected:
    DecodeIntoBuffer() {
        decoder.Pixel = PlacePixel;
        SetOutputSize(engine.get(), 320, 240, 4, 3, 3);
        SetPositionSize(engine.get(), 3.0f, 3.0f);
    }
    HRESULT Decode(const char16_t* path, BOOL keepRegion = 0) {
        return p->DecodeSourceIntoBuffer(path, &p->DecodedSource, keepRegion);
    }
};

TEST_F(DecodeIntoBuffer, APictureIsDecodedAtItsDecodeSize) {
    decoder.Width = 4000;
    decoder.Height = 3000;
    ASSERT_EQ(Decode(u"big.png"), S_OK);
    const FrameBuffer& f = p->DecodedSource;
    EXPECT_EQ(f.ViewWidth, 320);
    EXPECT_EQ(f.ViewHeight, 240);
    EXPECT_EQ(f.BufferWidth, 320);
    EXPECT_EQ(f.Rows, 240);
    EXPECT_EQ(f.Pitch, 1280);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(f.Bits) % 32, 0u);
    EXPECT_EQ(f.Needed, 1280 * 240 + 32);
    EXPECT_GE(f.Allocated, f.Needed);
    EXPECT_EQ(f.Allocated % 4096, 0);
    EXPECT_EQ(decoder.DecodedSize.cx, 320);
    EXPECT_EQ(decoder.DecodedSize.cy, 240);
    EXPECT_EQ(decoder.DecodedPitch, 1280);
    EXPECT_EQ(PixelAt(f, 319, 239), 0xFF00EF3Fu);

    EXPECT_EQ(p->SourceDecoded, 1u);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 0u);
    EXPECT_EQ(p->DecodedWidth, 4000);
    EXPECT_EQ(p->DecodedHeight, 3000);
    EXPECT_EQ(p->MainView.Source.SrcAspectRatioX, 320);
    EXPECT_EQ(p->MainView.Source.SrcAspectRatioY, 240);
    const SourceRegionState& r = p->MainView.Region;
    EXPECT_EQ(r.Enabled, 1u);
    EXPECT_EQ(r.Region.Left, 0);
    EXPECT_EQ(r.Region.Top, 0);
    EXPECT_EQ(r.Region.Right, 320);
    EXPECT_EQ(r.Region.Bottom, 240);
    EXPECT_EQ(r.Region.Degree, 0.0f);
    EXPECT_EQ(r.RectF.Right, 320.0f);
    EXPECT_EQ(r.RectF.Bottom, 240.0f);
}

TEST_F(DecodeIntoBuffer, AStereoscopicFileForSideBySideOutputHoldsBothViews) {
    SetOutputSize(engine.get(), 320, 240, 4, 3, 0);
    SetPositionSize(engine.get(), 1.0f, 1.0f);
    p->Output.StereoOutputMode = 3;
    p->MainView.Source.ImageStereoMode = 2;
    decoder.Width = 1920;
    decoder.Height = 540;
    ASSERT_EQ(Decode(u"pair.jps"), S_OK);
    EXPECT_EQ(p->MainView.Source.S3DSourceMode, 3);
    // Each 960 x 540 view has pixels half as wide as tall: shown 1920 wide, it covers the
    // 320 x 240 frame with 853.3 displayed columns, 426 stored ones.
    const FrameBuffer& f = p->DecodedSource;
    EXPECT_EQ(f.ViewWidth, 426);
    EXPECT_EQ(f.ViewHeight, 240);
    EXPECT_EQ(f.BufferWidth, 852);
    EXPECT_EQ(f.Pitch, 852 * 4);
    EXPECT_EQ(decoder.DecodedSize.cx, 852);
    EXPECT_EQ(p->MainView.Region.Region.Right, 426);
    EXPECT_EQ(p->MainView.Source.SrcAspectRatioX, 852);
}

TEST_F(DecodeIntoBuffer, KeepRegionLeavesTheRegionAlone) {
    const MetaSourceRegion crop{10, 20, 30, 40, 5.0f};
    ASSERT_EQ(engine->SetSourceRegion(&crop), S_OK);
    ASSERT_EQ(Decode(u"pic.png", 1), S_OK);
    EXPECT_EQ(p->MainView.Region.Region.Left, 10);
    EXPECT_EQ(p->MainView.Region.Region.Bottom, 40);
    EXPECT_EQ(p->MainView.Region.Region.Degree, 5.0f);
}

TEST_F(DecodeIntoBuffer, AnImageSequenceFrameIsDecodedAtItsOwnSize) {
    p->MainView.Source.Type = 4;
    decoder.Width = 640;
    decoder.Height = 360;
    FrameBuffer frame{};
    ASSERT_EQ(p->DecodeSourceIntoBuffer(u"frame001.png", &frame, 1), S_OK);
    EXPECT_EQ(frame.ViewWidth, 640);
    EXPECT_EQ(frame.ViewHeight, 360);
    EXPECT_EQ(PixelAt(frame, 300, 200), 0xFF00C82Cu);
    // The flag describes the engine's own decoded source, which this decode left alone.
    EXPECT_EQ(p->SourceDecoded, 0u);
}

TEST_F(DecodeIntoBuffer, AFailedDecodeLeavesNoPictureToImport) {
    p->MainView.Source.Type = 1;
    ASSERT_EQ(Decode(u"pic.png"), S_OK);
    ASSERT_EQ(engine->PrepareSource(), S_OK);
    p->SourceDecoded = 0;
    p->MainView.SourceBuffer.SourceFrameValid = 0;
    decoder.DecodeResult = E_FAIL;
    EXPECT_EQ(Decode(u"corrupt.png"), E_FAIL);
    EXPECT_EQ(p->DecodedSource.Base.Get(), nullptr);
    EXPECT_EQ(p->DecodedSource.Bits, nullptr);
    EXPECT_EQ(p->SourceDecoded, 0u);
    EXPECT_EQ(decoder.Calls.back(), "close");
    EXPECT_EQ(engine->PrepareSource(), E_FAIL);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 0u);
}

TEST_F(DecodeIntoBuffer, ADecodeSizeBeyondTheBoundIsNotAllocated) {
    SetOutputSize(engine.get(), 320, 240, 4, 3, 0);
    SetPositionSize(engine.get(), 200.0f, 200.0f);
    decoder.Width = 4000;
    decoder.Height = 3000;
    EXPECT_EQ(Decode(u"pic.png"), E_OUTOFMEMORY);
    EXPECT_EQ(p->DecodedSource.Base.Get(), nullptr);
    EXPECT_EQ(p->SourceDecoded, 0u);
    EXPECT_EQ(decoder.Calls.back(), "close");
}

TEST_F(DecodeIntoBuffer, ASideBySideFileOnePixelWideHasNoViews) {
    p->Output.StereoOutputMode = 3;
    p->MainView.Source.ImageStereoMode = 2;
    decoder.Width = 1;
    decoder.Height = 10;
    EXPECT_EQ(Decode(u"thin.jps"), E_FAIL);
    EXPECT_EQ(p->DecodedSource.Base.Get(), nullptr);
}

TEST_F(DecodeIntoBuffer, FailuresBeforeTheDecodeAreReportedAndTouchNoBuffer) {
    decoder.OpenResult = E_FAIL;
    EXPECT_EQ(Decode(u"missing.png"), E_FAIL);
    EXPECT_EQ(p->DecodeSourceIntoBuffer(u"pic.png", nullptr, 0), E_POINTER);
    EXPECT_EQ(Decode(u""), E_INVALIDARG);
    SetPositionSize(engine.get(), 0.0f, 0.0f);
    decoder.OpenResult = S_OK;
    EXPECT_EQ(Decode(u"pic.png"), E_INVALIDARG);
    EXPECT_EQ(p->DecodedSource.Base.Get(), nullptr);
    p->Decoder = nullptr;
    EXPECT_EQ(Decode(u"pic.png"), E_FAIL);
}

}  // namespace
