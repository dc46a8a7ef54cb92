// A saved state loads back to the same state: an engine keyed in every way the document
// holds is saved, loaded into a fresh engine with the same output, and saved again, in
// each of the three shapes, and the two saves must be the same text.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "DecimalCommaLocale.h"
#include "HostNode.h"
#include "LoadSupport.h"
#include "siblings/quenlet/TestPictures.h"
#include "support/TempFolder.h"
#include "tests/render/StereoFakes.h"

namespace {

constexpr float kGrid = 1.0f / 64.0f;

constexpr int32_t kFrameWidth = 64;
constexpr int32_t kFrameHeight = 48;

// 2D, or side by side (stereo output mode 3) with the second view right of the first.
void SetTestOutput(IVOM_Picture* p, int32_t stereoMode = 0) {
    MetaOutput out{};
    ASSERT_EQ(S_OK, p->GetOutput(&out));
    out.Width = kFrameWidth;
    out.Height = kFrameHeight;
    out.Stride = kFrameWidth * 4 * (stereoMode == 3 ? 2 : 1);
    out.StereoOutputMode = stereoMode;
    ASSERT_EQ(S_OK, p->SetOutput(&out));
}

// Writes the pictures the sources name, so that the state is one a host could render.
void WritePictures(const TempFolder& folder) {
    using namespace quenlet_test;
    for (const char* name : {"a,b.png", "f,0.png", "f1.png", "f2.png"})
        folder.WriteFile(name, EncodeRgbaPng(LeftRightPicture(8, 6, kRed, kBlue)));
}

void SetTestSource(IVOM_Picture* p, int32_t type, const TempFolder& folder) {
    MetaSource source{};
    ASSERT_EQ(S_OK, p->GetSource(&source));
    source.Type = type;
    source.SrcAspectRatioX = 4;
    source.SrcAspectRatioY = 3;
    source.AnimationDuration = 3000;
    const std::u16string file = folder.Child16("a,b.png");
    if (type == 1) std::copy(file.begin(), file.end() + 1, source.FileName);
    ASSERT_EQ(S_OK, p->SetSource(&source));
    if (type == 0) {
        const MetaColorSource colour{8, 6, 0xFF00FFu, 0x0000FFu, 2, 200};
        ASSERT_EQ(S_OK, p->SetColorSource(&colour));
    } else if (type == 3) {
        static BYTE pixels[8 * 6 * 4];
        const MetaBufferSource buffer{8, 6, pixels, 32, 1};
        ASSERT_EQ(S_OK, p->SetBufferSource(&buffer));
    } else if (type == 4) {
        const std::vector<std::u16string> names{folder.Child16("f,0.png"), folder.Child16("f1.png"),
                                                folder.Child16("f2.png")};
        const WCHAR* paths[] = {names[0].c_str(), names[1].c_str(), names[2].c_str()};
        ASSERT_EQ(S_OK, p->SetAnimationImageList(3, paths));
    }
}

// Odd steps leave the unit square unless told not to.
MetaPosition GridPosition(int step, bool offSquare) {
    MetaPosition pos = UnitPosition();
    pos.CenterX = static_cast<float>(16 + step) * kGrid;
    pos.CenterY = static_cast<float>(40 - step) * kGrid;
    pos.Width = static_cast<float>(32 + step) * kGrid;
    pos.Height = static_cast<float>(24 + step) * kGrid;
    pos.Degree = static_cast<float>(step) * 4.5f;
    pos.RectCenterX = static_cast<float>(step) * kGrid;
    pos.TangentVectorX1 = static_cast<float>(step) * kGrid;
    pos.Alpha = static_cast<uint8_t>(255 - 16 * step);
    pos.EnableS3Ddepth = step % 2;
    pos.S3Ddepth = static_cast<float>(step) * kGrid;
    if (offSquare && step % 2 == 1) pos.X2 = 60.0f * kGrid;
    return pos;
}

// Every record with values the document spells exactly, the region with its keys, whole
// motion keys and keys on all seven tracks, with and without an ease type. `renderable`
// keeps to what the main render draws so far: no free-form corners, and the colour key,
// the reflection and the motion blur switched off.
void KeyEverything(IVOM_Picture* p, int32_t sourceType, const TempFolder& folder, bool renderable) {
    const bool offSquare = !renderable;
    SetTestOutput(p);
    p->SetAnimationPreload(0);
    // The folder of the pictures: sequence frames are found through it.
    ASSERT_EQ(S_OK, p->SetReferencePath(Wide(folder.Path() + "/").c_str()));
    SetTestSource(p, sourceType, folder);
    const MetaSourceRegion region{1, 1, 7, 5, 0.0f};
    ASSERT_EQ(S_OK, p->SetSourceRegion(&region));
    for (const float t : {0.25f, 0.75f}) {
        const MetaSourceRegion key{1, 0, static_cast<int32_t>(8 * t), 6, t * 8.0f};
        ASSERT_EQ(S_OK, p->AddSourceRegionKeyframe(t, &key));
    }
    MetaShape shape{};
    ASSERT_EQ(S_OK, p->GetShape(&shape));
    shape.EnableColorKey = renderable ? 0 : 1;
    shape.ColorKey = 0x00FF00u;
    shape.ColorKeyCoordinateX = -1;
    shape.ColorKeyCoordinateY = 3;
    ASSERT_EQ(S_OK, p->SetShape(&shape));
    MetaFace face{};
    ASSERT_EQ(S_OK, p->GetFace(&face));
    face.EnableBlendingColor = 1;
    face.BlendingColor = 0xFF123456u;
    face.Alpha = 200;
    ASSERT_EQ(S_OK, p->SetFace(&face));
    MetaBorder border{};
    ASSERT_EQ(S_OK, p->GetBorder(&border));
    border.Enable = 1;
    border.Size = 3;
    border.Color1 = 0x80FFFFFFu;
    border.Color2 = 0x0000FFu;
    ASSERT_EQ(S_OK, p->SetBorder(&border));
    MetaShadow shadow{};
    ASSERT_EQ(S_OK, p->GetShadow(&shadow));
    shadow.EnableShape = 1;
    shadow.OffsetX = 2.0f * kGrid;
    ASSERT_EQ(S_OK, p->SetShadow(&shadow));
    MetaReflection reflection{renderable ? 0 : 1, 3.0f * kGrid, 0.5f};
    ASSERT_EQ(S_OK, p->SetReflection(&reflection));
    const MetaMotionBlur blur{renderable ? 0 : 1, 0.75f, 4};
    ASSERT_EQ(S_OK, p->SetMotionBlur(&blur));
    p->SetS3DDistanceType(0x80000000u);
    ASSERT_EQ(0x80000000u, static_cast<CPicture*>(p)->S3D.DistanceType);

    const MetaPosition current = GridPosition(2, offSquare);
    ASSERT_EQ(S_OK, p->SetPosition(&current));
    for (int step = 0; step < 4; ++step) {
        const float t = static_cast<float>(step * 21) * kGrid;
        ASSERT_EQ(S_OK, AddKey(p, t, GridPosition(step, offSquare), WholeMotionFlag));
        for (uint32_t flag = 1; flag <= 64; flag <<= 1) {
            const uint32_t interp = static_cast<uint32_t>(step % 3);
            EaseParams ease{t, 0, t, 0.0f, 0.0f, -0.25, -0.25, 0.25, 0.25, 0.4, 0.4};
            if (step == 1 || step == 2) {
                ease.PInterp = 3;
                ease.InterpT = t + kGrid;
                ease.EaseST = 21.0f * kGrid;
                ease.EaseET = 42.0f * kGrid;
                ease.EaseInS = 0.5;
                ease.EaseOutS = 0.625;
            }
            const MetaPosition value = GridPosition(step + static_cast<int>(flag % 3), offSquare);
            ASSERT_EQ(S_OK, p->AddMotionKeyframe(t, &value, flag, &interp, &ease, 1))
                << flag << " at " << t;
        }
    }
}

struct Engines {
    const TempFolder& folder;
    EngineHandle saved;
    EngineHandle loaded;
    Engines(int32_t sourceType, const TempFolder& pictures, bool renderable = false)
        : folder(pictures) {
        WritePictures(folder);
        KeyEverything(saved.get(), sourceType, folder, renderable);
        SetTestOutput(loaded.get());
        loaded->SetAnimationPreload(0);
    }
};

class RoundTrip : public ::testing::TestWithParam<int32_t> {};

TEST_P(RoundTrip, TheTextShapeSavesTheSameTextAgain) {
    TempFolder folder;
    Engines e(GetParam(), folder);
    const std::vector<unsigned char> first = SaveBufferBytes(e.saved.get());
    ASSERT_FALSE(first.empty());
    // The fixture reaches the document: keys of every track, eased and plain, and values
    // that only the unsigned reader keeps.
    const std::string text = DocumentText(first);
    for (const char* part :
         {"<MetaMotionPos ", "<MetaMotionSize ", "<MetaMotionShape ", "<MetaMotionCenterOffset ",
          "<MetaMotionDegree ", "<MetaMotionOpacity ", "<MetaMotionS3D ", "<MetaMotion "})
        EXPECT_EQ(4u, Occurrences(text, part)) << part;
    EXPECT_EQ(14u, Occurrences(text, "PInterp=\"3\""));
    EXPECT_EQ(1u, Occurrences(text, "DistanceType=\"2147483648\""));
    EXPECT_EQ(1u, Occurrences(text, "BlendingColor=\"4279383126\""));
    EXPECT_EQ(1u, Occurrences(text, "ColorKeyCoordinateX=\"-1\""));
    EXPECT_EQ(3u, Occurrences(text, "<MetaSourceRegion "));  // the region and its two keys
    if (GetParam() == 4) EXPECT_EQ(1u, Occurrences(text, "\"f,0.png, f1.png, f2.png, \""));
    ASSERT_EQ(S_OK, e.loaded->LoadXml(SavedText(first).c_str()));
    EXPECT_EQ(DocumentText(first), BufferText(e.loaded.get()));
}

TEST_P(RoundTrip, TheNodeShapeSavesTheSameTextAgain) {
    TempFolder folder;
    Engines e(GetParam(), folder);
    HostNode first, second;
    ASSERT_EQ(S_OK, e.saved->ExportXmlNode(first.get()));
    ASSERT_EQ(S_OK, e.loaded->ImportXmlNode(first.get()));
    ASSERT_EQ(S_OK, e.loaded->ExportXmlNode(second.get()));
    EXPECT_EQ(first.Text(), second.Text());
}

std::string WithoutExtension(const std::string& text) {
    return std::regex_replace(text, std::regex("<Extension [^>]*/>"), "");
}

TEST_P(RoundTrip, TheFileShapeSavesTheSameTextAgainBesideItsFolder) {
    TempFolder folder;
    Engines e(GetParam(), folder);
    std::filesystem::create_directory(e.folder.Child("saved"));
    const std::u16string first = e.folder.Child16("saved/first.xml");
    const std::u16string second = e.folder.Child16("saved/second.xml");
    ASSERT_EQ(S_OK, e.saved->SaveXmlFile(first.c_str()));
    ASSERT_EQ(S_OK, e.loaded->LoadXmlFile(first.c_str()));
    ASSERT_EQ(S_OK, e.loaded->SaveXmlFile(second.c_str()));
    const std::string firstText = DocumentText(ReadBytes(e.folder.Child("saved/first.xml")));
    const std::string secondText = DocumentText(ReadBytes(e.folder.Child("saved/second.xml")));
    EXPECT_EQ(1u, Occurrences(firstText, "ReferencePath=\"" + e.folder.Path() + "/\""));
    EXPECT_EQ(1u, Occurrences(secondText, "ReferencePath=\"" + e.folder.Path() + "/saved/\""));
    EXPECT_EQ(WithoutExtension(firstText), WithoutExtension(secondText));
}

// The loaded engine draws what the saved one draws, at every key, between keys and at the
// ends, in 2D and side by side. Both engines save first, as a host would before it renders.
TEST_P(RoundTrip, TheLoadedStateRendersTheSameFrames) {
    for (const int32_t stereoMode : {0, 3}) {
        SCOPED_TRACE(stereoMode);
        TempFolder folder;
        Engines e(GetParam(), folder, true);
        const std::vector<unsigned char> saved = SaveBufferBytes(e.saved.get());
        ASSERT_EQ(S_OK, e.loaded->LoadXml(SavedText(saved).c_str()));
        if (GetParam() == 3) {
            // The host hands its pixels over again: a document holds none.
            MetaBufferSource buffer{};
            ASSERT_EQ(S_OK, e.saved->GetBufferSource(&buffer));
            ASSERT_EQ(S_OK, e.loaded->SetBufferSource(&buffer));
        }
        FixedDisparityDorvix savedStereo(*e.saved.picture(), 2.0f);
        FixedDisparityDorvix loadedStereo(*e.loaded.picture(), 2.0f);
        for (IVOM_Picture* p : {e.saved.get(), e.loaded.get()}) {
            SetTestOutput(p, stereoMode);
            ASSERT_FALSE(SaveBufferBytes(p).empty());
            // Sequence frames are drawn once decoded; without the preload the host decodes them.
            if (GetParam() == 4) ASSERT_EQ(S_OK, p->LoadAnimationFrames());
        }
        const size_t bytes = size_t{kFrameWidth} * 4 * (stereoMode == 3 ? 2 : 1) * kFrameHeight;
        for (int step = 0; step <= 7; ++step) {
            // The keys lie at 0, 21/64, 42/64 and 63/64: each key, each midpoint, and 1.
            const float t = step == 7 ? 1.0f : static_cast<float>(step) * 10.5f * kGrid;
            std::vector<BYTE> expected(bytes, 0x11), actual(bytes, 0x11);
            ASSERT_EQ(S_OK, e.saved->RenderFrame(expected.data(), t)) << t;
            ASSERT_EQ(S_OK, e.loaded->RenderFrame(actual.data(), t)) << t;
            EXPECT_TRUE(expected == actual) << "frame at " << t;
            EXPECT_FALSE(expected == std::vector<BYTE>(bytes, 0x11)) << "nothing drawn at " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SourceTypes, RoundTrip, ::testing::Values(0, 1, 3, 4));

// The numbers of a state never go through the locale: a decimal comma changes no byte of
// the saved text, and the text loads to the same state.
TEST_F(DecimalCommaLocale, TheStateSavesAndLoadsAsInTheCLocale) {
    TempFolder folder;
    std::vector<unsigned char> bytes;
    {
        const std::string restore = std::setlocale(LC_NUMERIC, nullptr);
        std::setlocale(LC_NUMERIC, "C");
        Engines c(1, folder);
        bytes = SaveBufferBytes(c.saved.get());
        std::setlocale(LC_NUMERIC, restore.c_str());
    }
    const std::string cLocale = DocumentText(bytes);
    Engines e(1, folder);
    EXPECT_EQ(cLocale, BufferText(e.saved.get()));
    ASSERT_EQ(S_OK, e.loaded->LoadXml(SavedText(bytes).c_str()));
    EXPECT_EQ(cLocale, BufferText(e.loaded.get()));
}

}  // namespace
