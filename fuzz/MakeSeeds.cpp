// Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the project's own
// generators: states saved by the engine, raw masks of both layouts and a PNG mask, and
// pictures of every kind the decoder reads, each padded to the length that gives the picture
// target the file name it needs. Usage: fuzz_make_seeds CORPUS-FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VOM_Picture.h"
#include "keyframes/MotionKeyframe.h"
#include "tests/siblings/quenlet/TestPictures.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace quenlet_test;

void Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The engine's buffer save with the order mark a file save puts in front.
Bytes Saved(IVOM_Picture* engine) {
    // A null buffer asks for the byte count, closing NUL included; the second call takes the same
    // variable as the capacity. A failure in either call gives an empty result.
    uint32_t size = 0;
    if (engine->SaveXmlToBuffer(nullptr, &size) != S_OK) return {};
    Bytes bytes(size + 2);
    bytes[0] = 0xFF;
    bytes[1] = 0xFE;
    if (engine->SaveXmlToBuffer(bytes.data() + 2, &size) != S_OK) return {};
    // The text starts two bytes in, so cutting to the reported size drops just the two-byte NUL:
    // for 10 reported bytes, the buffer holds 12 and keeps the mark and 8 bytes of text.
    bytes.resize(size);  // without the closing NUL
    return bytes;
}

// Builds a state with three motion keys and three region keys at the same times, plus a mask file
// name. The bytes are copied out before the engine is released.
Bytes KeyedState() {
    IVOM_Picture* engine = GetPiPHost();
    MetaPosition pos{};
    // With the members left at 0, the corners span the unit square.
    pos.X2 = pos.X3 = pos.Y3 = pos.Y4 = pos.Width = pos.Height = 1.0f;
    pos.CenterX = pos.CenterY = 0.5f;
    for (const float t : {0.1f, 0.5f, 0.9f}) {
        // Each key differs from the one before: at 0.5 the centre is 0.45 and the alpha 150.
        pos.CenterX = 0.2f + t / 2;
        pos.Alpha = static_cast<uint8_t>(100 + 100 * t);
        const uint32_t interp = InterpBezier;
        // The second member is 0 for the key at 0.1 and 33 for the later two, so the seed carries
        // both a zero and a nonzero value.
        EaseParams ease{t, t > 0.4f ? 33u : 0u, 0.25, 0.1f, 0.9f, -0.2, -0.1, 0.2, 0.1, 0.5, 0.6};
        engine->AddMotionKeyframe(t, &pos, AllTracksFlag, &interp, &ease, 0);
        const MetaSourceRegion region{1, 2, 300, 200, t};
        engine->AddSourceRegionKeyframe(t, &region);
    }
    MetaShape shape{};
    // Read first, so that setting the shape back changes the mask name alone.
    engine->GetShape(&shape);
    const std::u16string mask = u"mask.raw";
    std::copy(mask.begin(), mask.end(), shape.MaskFile);
    engine->SetShape(&shape);
    Bytes bytes = Saved(engine);
    ReleasePiPHost(engine);
    return bytes;
}

Bytes FreshState() {
    IVOM_Picture* engine = GetPiPHost();
    Bytes bytes = Saved(engine);
    ReleasePiPHost(engine);
    return bytes;
}

// The optional header is width then height, four bytes each, lowest byte first; 5 by 3 gives 8 +
// 15 = 23 bytes. Pixel values wrap at 256, so x = 37 in row 0 stores 259 as 3.
Bytes RawMask(uint32_t w, uint32_t h, bool header) {
    Bytes file;
    if (header)
        for (const uint32_t v : {w, h})
            for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(v >> (8 * i)));
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) file.push_back(static_cast<uint8_t>(x * 7 + y * 3));
    return file;
}

Bytes AlphaPng() {
    RgbaPicture picture = FilledPicture(6, 4, kRed);
    // Only row 1 gets the alpha ramp, 0 to 200 in steps of 40.
    for (int32_t x = 0; x < 6; ++x) picture.At(x, 1).a = static_cast<uint8_t>(40 * x);
    return EncodeRgbaPng(picture);
}

// JPEG files pass trailing bytes by, so zeros after the end marker choose the name.
Bytes PaddedTo(Bytes file, size_t remainder) {
    while (file.size() % 4 != remainder) file.push_back(0);
    // At most three zeros are added: 10 bytes with remainder 1 become 13. The remainder must be 0
    // to 3, or the loop would not end.
    return file;
}

Bytes Joined(const Bytes& first, const Bytes& second) {
    Bytes file = first;
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    Write(root / "document/fresh.xml", FreshState());
    Write(root / "document/keyed.xml", KeyedState());

    Write(root / "mask_file/headerless.raw", RawMask(320, 240, false));
    Write(root / "mask_file/header.raw", RawMask(5, 3, true));
    Write(root / "mask_file/alpha.png", AlphaPng());

    const RgbaPicture halves = LeftRightPicture(16, 8, kRed, kBlue);
    const Bytes jpeg = EncodeJpeg(halves, JpegKind::Baseline);
    Write(root / "picture/baseline.jpg", PaddedTo(jpeg, 0));
    Write(root / "picture/progressive.jpg", PaddedTo(EncodeJpeg(halves, JpegKind::Progressive), 0));
    Write(root / "picture/grey.jpg", PaddedTo(EncodeJpeg(halves, JpegKind::Grey), 0));
    Write(root / "picture/cmyk.jpg", PaddedTo(EncodeJpeg(halves, JpegKind::Cmyk), 0));
    Write(root / "picture/many-scans.jpg", PaddedTo(EncodeManyScanJpeg(halves, 1), 0));
    // Same picture as the baseline seed, told apart only by its length.
    Write(root / "picture/pair.jps", PaddedTo(jpeg, 1));
    const Bytes second = EncodeJpeg(FilledPicture(16, 8, kGreen), JpegKind::Baseline);
    // Joined before padding, so the second picture starts right where the first ends and the zeros
    // follow both.
    Write(root / "picture/pair.mpo", PaddedTo(Joined(jpeg, second), 3));
    Write(root / "picture/rgba.png", EncodeRgbaPng(TopBottomPicture(5, 4, kYellow, kGreen)));
    PngContent palette{3, 2, 3, 4, false, {{0, 1, 2}, {2, 1, 0}}, {kRed, {0, 255, 0, 128}, kBlue}};
    Write(root / "picture/palette.png", EncodePng(palette));
    PngContent grey{3, 3, 0, 16, true, {{0, 30000, 65535}, {1, 2, 3}, {9, 8, 7}}, {}};
    Write(root / "picture/grey16-interlaced.png", EncodePng(grey));
    // Grey and alpha alternate within the row, so two pixels take four samples.
    PngContent greyAlpha{2, 1, 4, 8, false, {{10, 20, 30, 40}}, {}};
    Write(root / "picture/grey-alpha.png", EncodePng(greyAlpha));
    return 0;
}
