// Preparing the source: the working picture is imported from the current source type's
// pixels, once for a picture file or host buffer until something marks it stale, on every
// call for an image sequence; a failure leaves it marked stale so the next call tries again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/WideString.h"
#include "tests/engine/source/PaddedPicture.h"
#include "tests/engine/source/RecordingDecoder.h"
#include "tests/engine/source/SourceEngine.h"
#include "tests/support/TempFolder.h"

namespace {

// name: shorter than the record's field.
void NameFile(WCHAR* fileName, const std::u16string& name) {
    // std::u16string::copy returns the number of units it wrote and adds no terminator, so the
    // result doubles as the index for the closing zero. For "pair.png" it returns 8 and the zero
    // goes to index 8.
    fileName[name.copy(fileName, name.size())] = 0;
}

// The private RecordedEngine base gives every test a fresh engine whose decoder is the recording
// one, so decoder.Calls starts empty and shows whether PrepareSource opened a file.
class PrepareSource : public ::testing::Test, protected RecordedEngine {
protected:
    // The engine's frame records over pixels of the test's, which they do not own.
    void AddFrame(FrameBuffer frame) {
        // The record moves to the heap, but its pixels stay in a TestPixels local of the test
        // body. That local is gone before the fixture's engine is, so the frames must not be read
        // after the body ends.
        p->DecodedFrames.push_back(std::make_unique<FrameBuffer>(std::move(frame)));
    }
    // Writes the field directly instead of going through SetSource. A test that relies on what
    // SetSource does besides storing the type has to call it, as the one with the saved path does.
    void SetType(int32_t type) { p->MainView.Source.Type = type; }
};

// A colour source paints the working picture (tests/render/ColourSourceRenderTest.cpp).
TEST_F(PrepareSource, SourcesWithoutPixelsOnlyMarkTheCopyCurrent) {
    for (int32_t type : {2, 9}) {
        SetType(type);
        // Cleared on each pass, otherwise the 1 left by type 2 would satisfy the check for type 9.
        p->MainView.SourceBuffer.SourceFrameValid = 0;
        EXPECT_EQ(engine->PrepareSource(), S_OK) << "type " << type;
        EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 1u);
        // Success here comes without a buffer: no working picture is allocated for these types.
        EXPECT_EQ(p->MainView.SourceBuffer.Base.Get(), nullptr);
    }
}

TEST_F(PrepareSource, APictureFileNotYetDecodedFails) {
    // DecodeSourceIntoBuffer has not run, so there is nothing to import. PrepareSource is expected
    // to report that rather than start the decode itself, unlike the image sequence further down.
    SetType(1);
    EXPECT_EQ(engine->PrepareSource(), E_FAIL);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 0u);
}

TEST_F(PrepareSource, ADecodedPictureFileIsImportedOnceUntilMarkedStale) {
    SetType(1);
    // The decoder delivers an alpha of 4 and the working picture is expected to hold 255. UseAlpha
    // is left at the engine's default here, and the import keeps the colours while making the
    // pixel opaque.
    decoder.Pixel = [](int32_t, int32_t, int32_t, int32_t) { return Bgra(1, 2, 3, 4); };
    ASSERT_EQ(p->DecodeSourceIntoBuffer(u"pic.png", &p->DecodedSource, 0), S_OK);
    ASSERT_EQ(engine->PrepareSource(), S_OK);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 1u);
    // Padded coordinates count the one-pixel border, so (1, 1) is the picture's first pixel, the
    // same one FirstPixel points to.
    EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 1, 1), Bgra(1, 2, 3, 255));
    const uint32_t marker = Bgra(9, 9, 9, 9);
    // Plants a pixel that no import would produce. If it survives the next call, nothing was
    // copied; if it is gone after the stale mark, the import ran again.
    std::memcpy(p->MainView.SourceBuffer.FirstPixel(), &marker, 4);
    ASSERT_EQ(engine->PrepareSource(), S_OK);
    EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 1, 1), marker);
    // The file is not decoded a second time: the new import reads DecodedSource again, so that
    // buffer has to stay intact after the first import.
    p->MarkSourceCopyStale();
    ASSERT_EQ(engine->PrepareSource(), S_OK);
    EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 1, 1), Bgra(1, 2, 3, 255));
}

// Without an asked half the interface operation derives it from the stereo modes; the
// render asks for the half of the view it draws, whatever the output shows.
struct HalfCase {
    // Also becomes part of the test's name through the lambda of the suite, so it must be unique
    // in the table and hold only letters, digits and underscores.
    const char* name;
    int32_t s3dSourceMode;
    int32_t stereoOutputMode;
    // 1 asks for the left view and 2 for the right through PrepareMainSource; empty goes through
    // PrepareSource, which works the half out from the two modes above.
    std::optional<uint32_t> askedHalf;
    // The source column expected in the first output pixel: 0 where the left view starts, 4 where
    // the right one does.
    uint32_t firstPixelColumn;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const HalfCase& c) { return os << c.name; }

class PrepareSourceHalf : public ::testing::TestWithParam<HalfCase> {};

TEST_P(PrepareSourceHalf, AStereoscopicSourceShowsTheViewAskedFor) {
    const HalfCase& c = GetParam();
    EngineHandle engine;
    CPicture* p = engine.picture();
    // Each pixel carries its own coordinates, x in the first channel and y in the second, so one
    // output pixel is enough to tell which column it was copied from.
    TestPixels pixels(8, 2, [](int32_t x, int32_t y) { return Bgra(x, y, 0, 255); });
    // The width given is that of one view, 4, while the pitch spans the full row of 8 pixels. The
    // right view is then reached by starting 4 pixels further into each row.
    const MetaBufferSource host{4, 2, pixels.Bits(), pixels.Pitch(), 0};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    p->MainView.Source.Type = 3;
    p->MainView.Source.S3DSourceMode = c.s3dSourceMode;
    p->Output.StereoOutputMode = c.stereoOutputMode;
    ASSERT_EQ(c.askedHalf ? p->PrepareMainSource(*c.askedHalf) : engine->PrepareSource(), S_OK);
    EXPECT_EQ(p->MainView.SourceBuffer.Width, 4);
    EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 1, 1), Bgra(c.firstPixelColumn, 0, 0, 255));
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 1u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, PrepareSourceHalf, ::testing::Values(
    HalfCase{"flat_source", 0, 2, {}, 0},
    HalfCase{"left_eye_output", 3, 1, {}, 0},
    HalfCase{"right_eye_output", 3, 2, {}, 4},
    HalfCase{"side_by_side_output", 1, 3, {}, 0},
    HalfCase{"left_asked_on_plain_output", 3, 0, 1, 0},
    HalfCase{"left_asked_on_right_eye_output", 3, 2, 1, 0},
    HalfCase{"left_asked_on_side_by_side_output", 3, 3, 1, 0},
    HalfCase{"right_asked_on_plain_output", 3, 0, 2, 4},
    HalfCase{"right_asked_on_left_eye_output", 3, 1, 2, 4},
    HalfCase{"right_asked_on_side_by_side_output", 3, 3, 2, 4}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(PrepareSource, ARefusedHostBufferLeavesTheCopyStale) {
    SetType(3);
    TestPixels pixels(4, 4, [](int32_t, int32_t) { return 0u; });
    // A row of 4 pixels takes 16 bytes, so a pitch of 8 cannot hold it. SetBufferSource still
    // accepts the record, and the refusal comes when PrepareSource imports the pixels.
    const MetaBufferSource host{4, 4, pixels.Bits(), 8, 0};
    ASSERT_EQ(engine->SetBufferSource(&host), S_OK);
    EXPECT_EQ(engine->PrepareSource(), E_INVALIDARG);
    EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 0u);
}

TEST_F(PrepareSource, AnImageSequenceImportsItsCurrentFrameOnEveryCall) {
    SetType(4);
    TestPixels first(2, 2, [](int32_t, int32_t) { return Bgra(1, 1, 1, 255); });
    // One pixel wider than the first frame, so the width of the working picture also tells which
    // frame was imported.
    TestPixels second(3, 2, [](int32_t, int32_t) { return Bgra(2, 2, 2, 255); });
    AddFrame(first.Frame(2, 2));
    AddFrame(second.Frame(3, 2));
    p->CurrentFrameIndex = 1;
    ASSERT_EQ(engine->PrepareSource(), S_OK);
    EXPECT_EQ(p->MainView.SourceBuffer.Width, 3);
    EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 1, 1), Bgra(2, 2, 2, 255));
    p->CurrentFrameIndex = 0;
    // The copy still counts as current at this point, so the import that follows is due to the
    // source type and not to a stale mark.
    ASSERT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 1u);
    ASSERT_EQ(engine->PrepareSource(), S_OK);
    EXPECT_EQ(p->MainView.SourceBuffer.Width, 2);
    // The frames already lie in memory, so no file is opened for them.
    EXPECT_TRUE(decoder.Calls.empty());
}

TEST_F(PrepareSource, AnImageSequenceWithoutItsFrameShowsThePictureItWasChosenBy) {
    TempFolder folder;
    // The content is never read, because the recording decoder answers in its place. The file
    // merely has to exist for the name search in the reference folder to find it.
    folder.WriteFile("seq001.png", "x");
    ASSERT_EQ(engine->SetReferencePath(platform::Utf8ToUtf16(folder.Path() + "/").c_str()), S_OK);
    MetaSource source{};
    ASSERT_EQ(engine->GetSource(&source), S_OK);
    source.Type = 4;
    // A path from another machine: its folder does not exist here, so the file can be found only
    // by its last part, in the reference folder.
    const std::u16string saved = u"C:\\Clips\\seq001.png";
    // The added unit copies the terminator along with the name.
    std::memcpy(source.FileName, saved.c_str(), (saved.size() + 1) * sizeof(WCHAR));
    ASSERT_EQ(engine->SetSource(&source), S_OK);
    TestPixels frame(2, 2, [](int32_t, int32_t) { return 0u; });
    // With a single frame the valid index is 0, so 1 is the first index past the end.
    AddFrame(frame.Frame(2, 2));
    decoder.Width = 64;
    decoder.Height = 48;
    decoder.Pixel = [](int32_t, int32_t, int32_t, int32_t) { return Bgra(5, 6, 7, 255); };

    // Not decoded yet: just past the frames, further on, and what a time before the start
    // leaves behind, the index wrapped round.
    for (uint32_t index : {1u, 5u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(index);
        p->CurrentFrameIndex = index;
        // Emptied so that the path checked below comes from this pass; the placeholder is opened
        // anew on each call.
        decoder.OpenedPath.clear();
        ASSERT_EQ(engine->PrepareSource(), S_OK);
        EXPECT_EQ(decoder.OpenedPath, folder.Child16("seq001.png"));
        EXPECT_EQ(p->MainView.SourceBuffer.Width, 64);
        EXPECT_EQ(p->MainView.SourceBuffer.Height, 48);
        // The last pixel of the picture: with the border counted, a 64 x 48 picture runs from (1,
        // 1) to (64, 48).
        EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 64, 48), Bgra(5, 6, 7, 255));
        // The region follows the placeholder's size, so it covers the whole picture.
        EXPECT_EQ(p->MainView.Region.Enabled, 1u);
        EXPECT_EQ(p->MainView.Region.Region.Right, 64);
        EXPECT_EQ(p->MainView.Region.Region.Bottom, 48);
        // The placeholder goes to the working picture without filling the buffer that belongs to a
        // picture file source.
        EXPECT_EQ(p->DecodedSource.Base.Get(), nullptr);
        EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 1u);
    }
}

TEST_F(PrepareSource, ASideBySidePlaceholderOfOddWidthLosesItsLastColumn) {
    SetType(4);
    p->MainView.Source.S3DSourceMode = 3;
    decoder.OffersOptions = false;  // the host's stereoscopic mode stands
    NameFile(p->MainView.Source.FileName, u"pair.png");
    decoder.Width = 1921;
    decoder.Height = 10;
    // The colour changes at column 960, the middle of the 1920 columns that remain of 1921. Asking
    // for half 2 must therefore give the second colour from its first pixel on.
    decoder.Pixel = [](int32_t x, int32_t, int32_t, int32_t) {
        return x < 960 ? Bgra(1, 1, 1, 255) : Bgra(2, 2, 2, 255);
    };
    ASSERT_EQ(p->PrepareMainSource(2), S_OK);
    EXPECT_EQ(decoder.DecodedSize.cx, 1920);
    EXPECT_EQ(decoder.DecodedSize.cy, 10);
    EXPECT_EQ(decoder.DecodedPitch, 1920 * 4);
    // The aspect ratio is taken from the whole pair, 1920, while the region and the working
    // picture cover one view, 1920 / 2 = 960.
    EXPECT_EQ(p->MainView.Source.SrcAspectRatioX, 1920);
    EXPECT_EQ(p->MainView.Region.Region.Right, 960);
    EXPECT_EQ(p->MainView.SourceBuffer.Width, 960);
    EXPECT_EQ(PaddedAt(p->MainView.SourceBuffer, 1, 1), Bgra(2, 2, 2, 255));
}

struct PlaceholderFailure {
    const char* name;
    // Runs after the region and the file name are set, so a case may overwrite either. It is a
    // plain function pointer, so the lambdas in the table cannot capture anything.
    void (*arrange)(RecordingDecoder& decoder, CPicture* p);
    HRESULT expected;
    bool decodes;  // whether the decoder is asked for pixels at all
};

std::ostream& operator<<(std::ostream& os, const PlaceholderFailure& c) { return os << c.name; }

class FailedPlaceholder : public ::testing::TestWithParam<PlaceholderFailure>,
                          protected RecordedEngine {
protected:
    // Whether another thread could take both source locks now: a lock left held would stop
    // the next render, which comes from whichever thread the host renders on.
    bool LocksAreFree() {
        bool free = false;
        // The attempt needs a thread of its own, since a lock of the critical-section kind lets
        // the thread that holds it enter again and would look free from here.
        std::thread other([&] {
            const bool frames = p->FrameCacheLock.TryEnter();
            const bool decode = p->SourceDecodeLock.TryEnter();
            // Each lock is left only if it was entered, and by the thread that entered it.
            if (frames) p->FrameCacheLock.Leave();
            if (decode) p->SourceDecodeLock.Leave();
            free = frames && decode;
        });
        // Joined before the result is read: the thread writes to a local of this function by
        // reference.
        other.join();
        return free;
    }
};

TEST_P(FailedPlaceholder, LeavesTheRegionAndTheLocksAndMarksTheCopyStale) {
    const PlaceholderFailure& c = GetParam();
    p->MainView.Source.Type = 4;
    // Unlike any region a placeholder would set, which would start at 0, so the checks on Left and
    // Right show whether a failed call touched it.
    const MetaSourceRegion crop{1, 2, 3, 4, 0.0f};
    ASSERT_EQ(engine->SetSourceRegion(&crop), S_OK);
    NameFile(p->MainView.Source.FileName, u"frame.png");
    c.arrange(decoder, p);
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        // Set to 1 before both calls, so the 0 below has to come from the failure. The second call
        // also shows that the first left no lock held and that the error repeats.
        p->MainView.SourceBuffer.SourceFrameValid = 1;
        EXPECT_EQ(engine->PrepareSource(), c.expected);
        EXPECT_EQ(p->MainView.SourceBuffer.SourceFrameValid, 0u);
        EXPECT_EQ(p->MainView.Region.Region.Left, 1);
        EXPECT_EQ(p->MainView.Region.Region.Right, 3);
        EXPECT_EQ(p->MainView.SourceBuffer.Base.Get(), nullptr);
        EXPECT_TRUE(LocksAreFree());
    }
    // The record covers both calls, so a case with decodes false must not reach the decoder's
    // Decode in either.
    const bool decoded =
        std::find(decoder.Calls.begin(), decoder.Calls.end(), "decode") != decoder.Calls.end();
    EXPECT_EQ(decoded, c.decodes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, FailedPlaceholder, ::testing::Values(
    PlaceholderFailure{"file_does_not_open", [](RecordingDecoder& d, CPicture*) { d.OpenResult = E_FAIL; }, E_FAIL, false},
    PlaceholderFailure{"decode_fails", [](RecordingDecoder& d, CPicture*) { d.DecodeResult = E_FAIL; }, E_FAIL, true},
    PlaceholderFailure{"no_width", [](RecordingDecoder& d, CPicture*) { d.Width = 0; }, E_FAIL, false},
    PlaceholderFailure{"negative_height", [](RecordingDecoder& d, CPicture*) { d.Height = -1; }, E_FAIL, false},
    PlaceholderFailure{"beyond_the_bound", [](RecordingDecoder& d, CPicture*) { d.Width = 40000; }, E_FAIL, false},
    // Found nowhere, the name is made absolute against the current folder: too long then.
    PlaceholderFailure{"name_too_long", [](RecordingDecoder&, CPicture* p) { NameFile(p->MainView.Source.FileName, std::u16string(250, u'a') + u".png"); }, E_INVALIDARG, false},
    PlaceholderFailure{"no_decoder", [](RecordingDecoder&, CPicture* p) { p->Decoder = nullptr; }, E_FAIL, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
