// pip-render: a sample host of the picture-in-picture engine, and the worked example of how a
// host drives it. It renders a saved effect over a background into numbered PNG frames and a
// contact sheet; run without a state file it first builds the sample effect through the
// interface and saves it, so that every run goes through save, load and render.
//
// The host's part, in order: GetPiPHost; SetOutput before anything that depends on the frame
// (here before the load); LoadXmlFile; per frame a copy of the background and RenderFrame at
// the frame's time, GetDrawnRect for what it drew; ReleasePiPHost (the Engine owner).
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "ContactSheet.h"
#include "FramePlan.h"
#include "Host.h"
#include "PngFile.h"
#include "Progress.h"
#include "RunFiles.h"
#include "SampleEffect.h"
#include "TestFrame.h"
#include "VideoHint.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;

void Write(const fs::path& path, const Image& image) {
    std::string error;
    if (!WritePng(path.string(), image, &error)) throw std::runtime_error(error);
}

// The output record of the run. The state document does not carry the frame, the clip's
// length or its frame rate: the host sets them, before the load so that the loaded keys are
// laid out on this frame from the start.
MetaOutput OutputRecord(IVOM_Picture& engine, const Options& options) {
    MetaOutput output;
    Check(engine.GetOutput(&output), "GetOutput");
    const int32_t divisor = std::gcd(options.width, options.height);
    output.Width = options.width;
    output.Height = options.height;
    output.Stride = options.width * 4;
    output.OutputAspectRatioX = options.width / divisor;
    output.OutputAspectRatioY = options.height / divisor;
    output.YUVFormat = VOM_PIXELS_BGRA;
    output.Duration = options.durationMs;
    output.FrameRate = options.frameRate;
    return output;
}

// Writes the sample's picture and its saved state into `folder` and returns the state's path.
// The picture is named in the state by its bare name, found through the reference folder, so
// the folder can be moved as a whole.
fs::path SaveSample(const fs::path& folder, const Options& options) {
    Write(folder / sample::kPictureFile, sample::GeneratePicture());
    const fs::path state = folder / sample::kStateFile;
    Engine author = CreateEngine();
    const MetaOutput output = OutputRecord(*author, options);
    Check(author->SetOutput(&output), "SetOutput");
    sample::Build(*author, WidePath(folder.string() + "/"), WidePath(sample::kPictureFile));
    Check(author->SaveXmlFile(WidePath(state.string()).c_str()), "SaveXmlFile");
    return state;
}

// What a failed RenderFrame worked on, for its message: the source picture, when it is a file,
// where the engine finds it (the name as it stands, then its bare name beside the state file);
// empty for other sources.
std::string SourceSubject(IVOM_Picture& engine, const fs::path& stateFolder) {
    MetaSource source;
    if (FAILED(engine.GetSource(&source)) || source.Type != VOM_SOURCE_PICTURE_FILE) return {};
    const std::u16string_view field(source.FileName, MAX_PATH_UNITS);
    const fs::path named = NarrowText(field.substr(0, field.find(u'\0')));
    std::error_code ignored;
    if (fs::is_regular_file(named, ignored))
        return "the source picture " + fs::absolute(named).string();
    const fs::path beside = stateFolder / named.filename();
    return "the source picture " + beside.string() +
           (fs::exists(beside, ignored) ? "" : ", which does not exist");
}

struct RenderTimes {
    double totalMs = 0;
    double maxMs = 0;
};

// The frames of the plan: per frame a fresh copy of the background (numbered when it is the
// test frame), RenderFrame at the frame's time, the PNG, and a thumbnail when the sheet wants
// one. The frame buffer is allocated once; RenderFrame draws into it in place.
RenderTimes RenderFrames(IVOM_Picture& engine, const Options& options, const FramePlan& plan,
                         const Image& background, bool numbered, const fs::path& folder,
                         const fs::path& stateFolder, ContactSheet& sheet) {
    Image frame(options.width, options.height);
    RenderTimes times;
    Progress progress(stderr);
    for (int32_t position = 0; position < plan.count; ++position) {
        const int32_t index = plan.first + position;
        const float t = FrameTime(options, index);
        frame.bytes = background.bytes;
        if (numbered) DrawFrameNumber(frame, index);

        const auto start = std::chrono::steady_clock::now();
        const HRESULT result = engine.RenderFrame(frame.bytes.data(), t);
        const std::chrono::duration<double, std::milli> elapsed =
            std::chrono::steady_clock::now() - start;
        if (FAILED(result))
            throw OperationFailed("RenderFrame of frame " + std::to_string(index), result,
                                  SourceSubject(engine, stateFolder));
        RECT drawn;
        Check(engine.GetDrawnRect(&drawn), "GetDrawnRect");

        Write(folder / FrameName(index), frame);
        if (sheet.Wants(position)) sheet.Add(frame, index, t);
        times.totalMs += elapsed.count();
        times.maxMs = std::max(times.maxMs, elapsed.count());
        progress.Frame(position + 1, plan.count, t, elapsed.count(), drawn);
    }
    return times;
}

fs::path AbsoluteFolder(const std::string& folder) {
    fs::path path = fs::absolute(folder).lexically_normal();
    return path.has_filename() ? path : path.parent_path();
}

int Run(const Options& options, const FramePlan& plan) {
    // Everything that can be refused is checked before the first file is written: the
    // background must have the frame's size (it is never scaled), and a state file must exist.
    std::optional<Image> background;
    if (!options.background.empty()) {
        std::string error;
        background = ReadPng(options.background, options.width, options.height, &error);
        if (!background) throw std::runtime_error("background refused: " + error);
    }
    const fs::path folder = AbsoluteFolder(options.outputFolder);
    fs::path state;
    if (options.stateFile.empty()) {
        fs::create_directories(folder);
        state = SaveSample(folder, options);
    } else {
        state = fs::absolute(options.stateFile);
        if (!fs::is_regular_file(state))
            throw std::runtime_error("no state file " + state.string());
    }

    Engine engine = CreateEngine();
    const MetaOutput output = OutputRecord(*engine, options);
    Check(engine->SetOutput(&output), "SetOutput");
    Check(engine->LoadXmlFile(WidePath(state.string()).c_str()), "LoadXmlFile",
          "the state file " + state.string());
    fs::create_directories(folder);
    ReportRemoved(stdout, RemoveEarlierRun(folder), folder.string());

    const bool generated = !background;
    const Image base =
        generated ? GenerateTestFrame(options.width, options.height) : std::move(*background);
    ContactSheet sheet(plan.count, options.width, options.height);
    const RenderTimes times =
        RenderFrames(*engine, options, plan, base, generated, folder, state.parent_path(), sheet);
    const fs::path contact = folder / kContactSheetName;
    Write(contact, sheet.Compose());

    const std::string video =
        (options.stateFile.empty() ? std::string("sample") : state.stem().string()) + ".mp4";
    PrintSummary(stdout, {plan.count, options.width, options.height, folder.string(),
                          FrameName(plan.first), FrameName(plan.first + plan.count - 1),
                          times.totalMs / plan.count, times.maxMs, contact.string(),
                          VideoCommand(folder.string(), plan.first, options.frameRate, video)});
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Paths reach the engine as UTF-16, converted from the UTF-8 of the command line.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");

    const ParsedArguments parsed = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "pip-render: %s\n%s", parsed.error.c_str(), kUsageLine);
        return kExitBadArguments;
    }
    const Options& options = *parsed.options;
    if (options.help) {
        std::printf("%s%s", kUsageLine, kHelpText);
        return 0;
    }
    std::string error;
    const std::optional<FramePlan> plan = PlanFrames(options, &error);
    if (!plan) {
        std::fprintf(stderr, "pip-render: %s\n%s", error.c_str(), kUsageLine);
        return kExitBadArguments;
    }
    try {
        return Run(options, *plan);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "pip-render: %s\n", failure.what());
        return kExitFailed;
    }
}
