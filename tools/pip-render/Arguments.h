// The command line of pip-render. Parsing only reads the arguments: it opens no file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    int32_t width = 1920;
    int32_t height = 1080;
    uint32_t durationMs = 3000;
    float frameRate = 30.0f;
    std::optional<int32_t> firstFrames;  // --frames N: the first N frames
    std::optional<double> rangeFrom;     // --range T0:T1: the frames with T0 <= t <= T1
    std::optional<double> rangeTo;
    std::string background;  // empty: the generated test frame
    std::string outputFolder = "pip-render-out";
    std::string stateFile;  // empty: the built-in sample
    bool help = false;
};

struct ParsedArguments {
    std::optional<Options> options;  // none when the arguments are refused
    std::string error;               // why they were refused
};

ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

// How the tool is called, printed with every refusal of the arguments.
extern const char* const kUsageLine;
// What --help prints after the usage line: what the tool does and one line per option.
extern const char* const kHelpText;
