// What pip-render tells its user while it runs and when it is done. Progress goes to standard
// error: on a terminal one line rewritten in place, otherwise one line per frame so that a log
// keeps every frame. The summary goes to standard output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "RunFiles.h"
#include "VOM_Types.h"

class Progress {
public:
    explicit Progress(std::FILE* stream);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // "frame 37/90 t=0.4000 3.1 ms rect 412,118–1508,962" for the 37th frame of 90.
    void Frame(int32_t position, int32_t count, float t, double milliseconds, const RECT& drawn);

private:
    std::FILE* stream_;
    bool inPlace_;
    size_t lastLength_ = 0;
};

struct RunSummary {
    int32_t frames;
    int32_t width, height;
    std::string folder;  // absolute
    std::string firstFile, lastFile;
    double meanMilliseconds, maxMilliseconds;
    std::string contactSheet;  // absolute
    std::string videoCommand;  // empty when ffmpeg is not on the PATH
};

void PrintSummary(std::FILE* stream, const RunSummary& summary);

// "removed 120 frames and contact.png of an earlier run from FOLDER"; nothing when nothing
// was removed.
void ReportRemoved(std::FILE* stream, const RemovedFiles& removed, const std::string& folder);
