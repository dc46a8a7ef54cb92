// Loading the shape's mask file through the engine: the candidates tried in order, each the
// file the render parameters report; the stretch factors' placement and background; the
// factors that cannot place anything; and a failed load, which leaves no mask.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/CPicture.h"
#include "platform/WideString.h"
#include "tests/render/MaskSpy.h"
#include "tests/support/EngineHandle.h"
#include "tests/support/TempFolder.h"

namespace {

// Loads masks through a whole engine and checks the resulting mask image, the loaded flag and the
// path reported in the render parameters. Loader holds the engine and a copy of its shape; a test
// edits that copy, and Load passes it on together with the reference path before it asks the
// picture to load. RawMask fills the file with a single value, so each expected pixel depends only
// on where the stretch factors place the mask and on the background value. Files are told apart by
// their width.
std::vector<uint8_t> RawMask(uint32_t w, uint32_t h, uint8_t value) {
    std::vector<uint8_t> file(8 + size_t(w) * h, value);
    for (int i = 0; i < 4; ++i) {
        file[size_t(i)] = uint8_t(w >> (8 * i));
        file[size_t(4 + i)] = uint8_t(h >> (8 * i));
    }
    return file;
}

// The length must stay below the field size because the closing zero needs a unit of its own. A
// text that is too long fails the test and leaves the field as it was.
void SetField(WCHAR* field, const std::u16string& text) {
    ASSERT_LT(text.size(), size_t(MAX_PATH_UNITS));
    std::copy(text.begin(), text.end(), field);
    field[text.size()] = 0;
}

struct Loader {
    EngineHandle engine;
    MetaShape shape{};

    // Starting from the engine's own shape means a test changes only the fields it names.
    Loader() { engine->GetShape(&shape); }
    // LoadMaskFile receives nothing but the name, so the shape with its stretch factors and the
    // reference path must be in the engine first. Changes to shape made after this call have no
    // effect on the load.
    HRESULT Load(const std::u16string& name, const std::u16string& reference) {
        SetField(shape.MaskFile, name);
        EXPECT_EQ(engine->SetShape(&shape), S_OK);
        WCHAR field[MAX_PATH_UNITS]{};
        SetField(field, reference);
        EXPECT_EQ(engine->SetReferencePath(field), S_OK);
        return engine.picture()->LoadMaskFile(shape.MaskFile);
    }
    std::u16string ReportedPath() {
        static RenderParams params;
        // The record is static and shared by all calls, so it is cleared to keep a path from an
        // earlier case out of the answer.
        params = {};
        EXPECT_EQ(engine->GetRenderParams(0.0f, &params), S_OK);
        return params.MaskPath;
    }
    const MaskImageRecord& mask() { return engine.picture()->MaskImage; }
    // Rows are Stride apart, not Width. Bits must not be null, so this cannot be called after a
    // failed load.
    int At(int32_t x, int32_t y) { return mask().Bits[y * mask().Stride + x]; }
};

TEST(MaskLoadTest, CandidatesAreTriedInOrderAndMatchTheReportedPath) {
    TempFolder folder;
    for (const char* sub : {"beside", "inside", "own"})
        std::filesystem::create_directories(folder.Child(sub));
    folder.WriteFile("beside/m.raw", RawMask(2, 1, 1));
    folder.WriteFile("inside/m.raw", RawMask(3, 1, 1));
    folder.WriteFile("own/m.raw", RawMask(4, 1, 1));
    struct Case {
        const char* name;
        std::string mask, reference;
        int32_t width;  // which file was read
        std::string found;
    };
    // The first case also has an m.raw beside its reference, 2 wide, so a width of 4 proves the
    // given path wins. state.xml is never created; only its folder matters. In the last case
    // nothing lies beside the folder "inside", so the search goes on into it.
    const Case cases[] = {
        {"the path itself", folder.Child("own/m.raw"), folder.Child("beside/state.xml"), 4,
         folder.Child("own/m.raw")},
        {"beside the reference file", "gone/m.raw", folder.Child("beside/state.xml"), 2,
         folder.Child("beside/m.raw")},
        {"inside the reference folder", "m.raw", folder.Child("inside"), 3,
         folder.Child("inside/m.raw")},
    };
    for (const Case& c : cases) {
        Loader loader;
        ASSERT_EQ(loader.Load(platform::Utf8ToUtf16(c.mask), platform::Utf8ToUtf16(c.reference)),
                  S_OK)
            << c.name;
        EXPECT_EQ(loader.engine.picture()->MaskLoaded, 1u) << c.name;
        EXPECT_EQ(loader.mask().Width, c.width) << c.name;
        EXPECT_EQ(loader.ReportedPath(), platform::Utf8ToUtf16(c.found)) << c.name;
    }
}

TEST(MaskLoadTest, StretchFactorsPlaceTheMaskInItsFrame) {
    TempFolder folder;
    folder.WriteFile("m.raw", RawMask(100, 100, 200));
    Loader loader;
    // On 100 pixels the factors give 25 and 75, the end not included, so columns and rows 25 to 74
    // hold the mask.
    loader.shape.MaskStretchFactorX0 = loader.shape.MaskStretchFactorY0 = 0.25f;
    loader.shape.MaskStretchFactorX1 = loader.shape.MaskStretchFactorY1 = 0.75f;
    ASSERT_EQ(loader.Load(folder.Child16("m.raw"), folder.Child16("")), S_OK);
    ASSERT_EQ(loader.mask().Width, 100);
    int wrong = 0;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            const bool inside = x >= 25 && x <= 74 && y >= 25 && y <= 74;
            const bool rim = x >= 24 && x <= 75 && y >= 24 && y <= 75 && !inside;
            if (rim) continue;  // within one pixel of the placed edge
            // Counting gives one failure for the whole picture instead of up to 10000 messages.
            wrong += loader.At(x, y) != (inside ? 200 : 0);
        }
    EXPECT_EQ(wrong, 0);
}

TEST(MaskLoadTest, APartOfLessThanAPixelIsBackgroundWithoutResampling) {
    TempFolder folder;
    folder.WriteFile("m.raw", RawMask(100, 10, 200));
    Loader loader;
    CPicture& picture = *loader.engine.picture();
    Velmora* real = picture.Velmora;
    MaskSpy spy(real);
    // The spy has to be in place before the load to count its resampling.
    picture.Velmora = &spy;
    // 50.1 to 50.5 of 100 pixels, a span of 0.4 pixel.
    loader.shape.MaskStretchFactorX0 = 0.501f;
    loader.shape.MaskStretchFactorX1 = 0.505f;
    loader.shape.MaskStretchBGAlpha = 0x1234;  // its low byte, 0x34
    const HRESULT hr = loader.Load(folder.Child16("m.raw"), folder.Child16(""));
    // Put back before the first ASSERT, which may leave the test: the spy is destroyed before the
    // loader, whose engine would otherwise keep a pointer to it.
    picture.Velmora = real;
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(spy.Resamples(), 0);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 100; ++x) ASSERT_EQ(loader.At(x, y), 0x34) << x << ", " << y;
}

TEST(MaskLoadTest, FactorsOutsideTheFrameCountAsTheWholeFrame) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row is X0, X1, Y0, Y1: past both ends, not a number, and X reversed. NaN makes every
    // ordered comparison false, so a plain range check would not catch it.
    const float factors[][4] = {{-1, 2, -1, 2}, {nan, 1, 0, nan}, {0.8f, 0.2f, 0, 1}};
    TempFolder folder;
    folder.WriteFile("m.raw", RawMask(30, 20, 90));
    for (const auto& f : factors) {
        Loader loader;
        loader.shape.MaskStretchFactorX0 = f[0];
        loader.shape.MaskStretchFactorX1 = f[1];
        loader.shape.MaskStretchFactorY0 = f[2];
        loader.shape.MaskStretchFactorY1 = f[3];
        // 90 + 200 = 290, which would wrap to 34 in a byte if it were not held.
        loader.shape.MaskStretchBGAlpha = 200;  // added, held to 255
        ASSERT_EQ(loader.Load(folder.Child16("m.raw"), folder.Child16("")), S_OK);
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 30; ++x) ASSERT_EQ(loader.At(x, y), 255);
        // The one-pixel ring around the mask stays 0.
        EXPECT_EQ(loader.mask().Bits[-1], 0);
        EXPECT_EQ(loader.mask().Bits[20 * loader.mask().Stride + 29], 0);
    }
}

TEST(MaskLoadTest, AFailedLoadLeavesNoMask) {
    TempFolder folder;
    const std::vector<uint8_t> full = RawMask(320, 240, 1);
    // 76807 bytes fit neither the 76800-byte headerless form nor the 76808 bytes the header calls
    // for.
    folder.WriteFile("short.raw", std::span<const uint8_t>(full.data(), full.size() - 1));
    Loader loader;
    folder.WriteFile("good.raw", RawMask(2, 2, 9));
    // A good mask comes first, so the failure has something to drop. Unlike ReadMaskFile, which
    // leaves its record alone, the engine must end up without a mask.
    ASSERT_EQ(loader.Load(folder.Child16("good.raw"), folder.Child16("")), S_OK);
    for (const char* name : {"missing.raw", "short.raw"}) {
        EXPECT_EQ(loader.Load(folder.Child16(name), folder.Child16("")), E_INVALIDARG) << name;
        EXPECT_EQ(loader.engine.picture()->MaskLoaded, 0u);
        EXPECT_EQ(loader.mask().Bits, nullptr);
    }
    EXPECT_EQ(loader.engine.picture()->LoadMaskFile(u""), E_INVALIDARG);
}

}  // namespace
