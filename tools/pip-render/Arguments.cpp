/*
 * Reads the arguments in one pass over an Options that starts with the defaults, and stops with a
 * message at the first one it refuses. Each value is checked by itself as it is read. Rules that
 * join two options, and the bounds of the frame size, wait until the loop is over, so the order of
 * the options does not matter. --help only sets a flag: the arguments around it are still parsed
 * and can still be refused.
 */
#include "Arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

const char* const kUsageLine =
    "usage: pip-render [--size WxH] [--duration MS] [--fps F] [--frames N | --range T0:T1]\n"
    "                  [--background FILE.png] [--out FOLDER] [STATE.xml]\n";

const char* const kHelpText =
    "\n"
    "Renders a picture-in-picture effect into numbered PNG frames and a contact sheet.\n"
    "Without STATE.xml it builds the sample effect, saves it as FOLDER/sample-state.xml,\n"
    "loads it back and renders it.\n"
    "\n"
    "  --size WxH        frame size, 16 to 8192 per side, neither side over 4 times the\n"
    "                    other (default 1920x1080)\n"
    "  --duration MS     clip length in milliseconds (default 3000)\n"
    "  --fps F           frames per second (default 30)\n"
    "  --frames N        render only the first N frames\n"
    "  --range T0:T1     render only the frames whose time t (0 to 1 of the clip) lies in\n"
    "                    T0..T1, bounds included; T0 is 0 or more\n"
    "  --background PNG  a background of the frame size (default: a generated test frame)\n"
    "  --out FOLDER      output folder, created when missing (default pip-render-out)\n"
    "  --help            this text\n";

namespace {

constexpr int32_t kMinSide = 16;
constexpr int32_t kMaxSide = 8192;
// With a long side of 1920, a short side of 480 passes and 479 does not, since 479 * 4 = 1916.
constexpr int32_t kMaxSideRatio = 4;
constexpr uint32_t kMaxDurationMs = 24u * 60 * 60 * 1000;
constexpr double kMaxFrameRate = 1000.0;

// The whole text has to be the number: "30x" stops before the end and is refused, as are an empty
// text, a leading space or plus sign, and a value outside T. An unsigned T also refuses a minus
// sign. After a refusal *value may already be changed, as "30x" stores 30.
template <typename T>
bool ParseNumber(std::string_view text, T* value) {
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, *value);
    return failure == std::errc() && stop == end;
}

bool ParseSize(std::string_view text, Options* options) {
    // Splits at the first x, so "1x2x3" leaves "2x3" for the height, which ParseNumber refuses.
    // Zero and negative sides get through here and are caught by the size check at the end of
    // ParseArguments.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), &options->width) &&
           ParseNumber(text.substr(x + 1), &options->height);
}

bool ParseRange(std::string_view text, Options* options) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    double from = 0, to = 0;
    if (!ParseNumber(text.substr(0, colon), &from) || !ParseNumber(text.substr(colon + 1), &to))
        return false;
    // from_chars accepts "inf" and "nan", and a comparison with NaN is false, so from > to alone
    // would let it pass. Equal bounds are allowed. A negative start is left for ParseArguments,
    // which has its own message for it.
    if (!std::isfinite(from) || !std::isfinite(to) || from > to) return false;
    options->rangeFrom = from;
    options->rangeTo = to;
    return true;
}

ParsedArguments Refuse(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help") {
            options.help = true;
            continue;
        }
        // A lone "-" is not an option and goes on to be taken as the state file.
        if (argument.size() > 1 && argument[0] == '-') {
            static constexpr std::string_view kValued[] = {
                "--size", "--duration", "--fps", "--frames", "--range", "--background", "--out"};
            bool known = false;
            for (std::string_view name : kValued) known = known || argument == name;
            if (!known) return Refuse("unknown option " + argument);
            if (i + 1 == arguments.size()) return Refuse(argument + " needs a value");
            // The next argument is the value whatever it looks like: "--out --help" names a folder
            // "--help". Advancing i keeps it from being read again as an argument.
            const std::string& value = arguments[++i];
            bool good = true;
            if (argument == "--size") {
                good = ParseSize(value, &options);
            } else if (argument == "--duration") {
                good = ParseNumber(value, &options.durationMs) && options.durationMs > 0 &&
                       options.durationMs <= kMaxDurationMs;
            } else if (argument == "--fps") {
                // "nan" fails the first comparison and "inf" the second, so neither needs a test
                // of its own.
                good = ParseNumber(value, &options.frameRate) && options.frameRate > 0 &&
                       options.frameRate <= kMaxFrameRate;
            } else if (argument == "--frames") {
                // Only the lower bound can be checked here; PlanFrames compares the count with the
                // frames of the clip once duration and rate are known.
                int32_t count = 0;
                good = ParseNumber(value, &count) && count > 0;
                options.firstFrames = count;
            } else if (argument == "--range") {
                good = ParseRange(value, &options);
            } else if (argument == "--background") {
                good = !value.empty();
                options.background = value;
            } else {
                good = !value.empty();
                options.outputFolder = value;
            }
            if (!good) return Refuse("bad value for " + argument + ": " + value);
            continue;
        }
        if (!options.stateFile.empty()) return Refuse("more than one state file: " + argument);
        options.stateFile = argument;
    }
    // ParseRange sets both bounds together, so testing rangeFrom is enough to know that --range
    // was given.
    if (options.firstFrames && options.rangeFrom)
        return Refuse("--frames and --range cannot be combined");
    // The clip starts at t = 0: a start before it names no frame, and taking it as 0 would
    // hide a mistake in the command.
    if (options.rangeFrom && *options.rangeFrom < 0) {
        char start[32];
        // %g keeps small values readable: -0.0000001 prints as -1e-07, where std::to_string would
        // print -0.000000.
        std::snprintf(start, sizeof start, "%g", *options.rangeFrom);
        return Refuse(std::string("--range starts before the clip: T0 must be 0 or more, not ") +
                      start);
    }
    // Comparing the long side with the short one makes the limits hold for upright and wide frames
    // alike.
    const int32_t longSide = std::max(options.width, options.height);
    const int32_t shortSide = std::min(options.width, options.height);
    if (shortSide < kMinSide || longSide > kMaxSide ||
        int64_t(longSide) > int64_t(shortSide) * kMaxSideRatio)
        return Refuse("frame size out of range: " + std::to_string(options.width) + "x" +
                      std::to_string(options.height));
    return {options, {}};
}
