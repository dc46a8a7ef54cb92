// Hostile picture files: the input is written to a file named as the engine would meet it
// and decoded at a few asked sizes into frames with an inaccessible page flush against
// them, so a write past the asked buffer faults in any build, and with padded rows whose
// padding must come back untouched.
//
// The name follows the bytes, so a corpus file is the picture itself: a PNG signature makes
// a .png, any other input a .jpg, .jps, .JPS or .mpo by its length modulo 4; the stereo
// settings the engine would pass with a stereoscopic name also come from the length.
#include <cstdint>
#include <cstring>
#include <string>

#include "Quenlet.h"
#include "base/PictureBounds.h"
#include "base/RecordValues.h"
#include "engine/source/DecoderAccess.h"
#include "engine/source/DecoderOpenOptions.h"
#include "fuzz/FuzzSupport.h"
#include "tests/siblings/quenlet/QuenletModule.h"
#include "tests/support/GuardedFrame.h"

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Pictures up to this many pixels are decoded at their own size and at a third of its width
// and half its height, larger ones at a fixed reduced size: the huge sizes a header may
// claim are left to the decoder's memory tests, and a campaign spends its time on variety.
constexpr int64_t kLargestWholeDecode = int64_t{1} << 20;
constexpr SIZE kReducedLargeDecode = {640, 480};
constexpr int32_t kPadding = 12;
constexpr BYTE kSentinel = 0xA5;

const char* FileName(const uint8_t* data, size_t size) {
    if (size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0)
        return "picture.png";
    static const char* const kNames[] = {"picture.jpg", "picture.jps", "picture.JPS",
                                         "picture.mpo"};
    return kNames[size % 4];
}

// Decodes into a frame of `width` x `height` guarded on `guard`'s side, rows `padding`
// bytes longer than the pixels; the padding is filled first and must be kept.
void DecodeInto(Quenlet* decoder, int32_t width, int32_t height, int32_t padding,
                GuardedFrame::Guard guard) {
    const int32_t pitch = width * 4 + padding;
    GuardedFrame frame(width, height, pitch, guard);
    std::memset(frame.data(), kSentinel, frame.bytes());
    if (FAILED(decoder->Decode(frame.data(), width, height, pitch))) return;
    for (int32_t y = 0; y + 1 < height && padding > 0; ++y) {
        const BYTE* pad = frame.at(width, y);
        for (int32_t i = 0; i < padding; ++i)
            fuzz::Require(pad[i] == kSentinel, "the decoder keeps to the asked rows");
    }
}

// Loaded before the first input and kept, so that libFuzzer's counters of the module stay
// mapped.
const quenlet_test::QuenletModule& Module() {
    static const quenlet_test::QuenletModule module;
    return module;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::KeepSiblingModulesLoaded();
    Module();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const quenlet_test::QuenletModule& module = Module();
    quenlet_test::DecoderRef decoder(module.CreateDecoder());
    fuzz::Require(decoder.get() != nullptr, "the decoder module loads");

    const char* name = FileName(data, size);
    const std::u16string path = fuzz::WriteScratchFile(name, data, size);
    const auto imageStereoMode = static_cast<int32_t>(size / 4 % 5);
    static constexpr int32_t kOutputModes[] = {StereoOutputPlain, StereoOutputRightView,
                                               StereoOutputSideBySide};
    const int32_t outputMode = kOutputModes[size / 20 % 3];
    const std::string extension = std::strrchr(name, '.');
    const DecoderOpenOptions chosen = ChooseDecoderOpenOptions(
        std::u16string(extension.begin(), extension.end()), imageStereoMode, outputMode);
    if (QuenletOptions* options = OpenDecoderOptions(decoder.get(), 0)) {
        if (chosen.SetJpsLayout) options->SetOption(QuenletOptionJpsLayout, &chosen.JpsLayout);
        if (chosen.SetMpoSecondView) decoder->SetMpoSecondView(chosen.MpoSecondView);
        options->SetOption(QuenletOptionView, &chosen.View);
        options->Release();
    }

    if (FAILED(decoder->Open(path.c_str()))) return 0;
    SIZE picture{};
    if (SUCCEEDED(ReadOpenedPictureSize(decoder.get(), &picture))) {
        const int32_t w = picture.cx, h = picture.cy;
        if (int64_t{w} * h <= kLargestWholeDecode) {
            DecodeInto(decoder.get(), w, h, 0, GuardedFrame::Guard::After);
            DecodeInto(decoder.get(), w / 3 + 1, h / 2 + 1, kPadding, GuardedFrame::Guard::After);
        } else {
            DecodeInto(decoder.get(), kReducedLargeDecode.cx, kReducedLargeDecode.cy, kPadding,
                       GuardedFrame::Guard::After);
        }
        DecodeInto(decoder.get(), 1, 1, 0, GuardedFrame::Guard::Before);
        DecodeInto(decoder.get(), 257, 3, kPadding, GuardedFrame::Guard::Before);
    }
    decoder->Close();
    return 0;
}
