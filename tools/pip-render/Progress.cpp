/*
 * Prints the per-frame progress, the closing summary and the note of removed files. Whether the
 * stream is a terminal is settled once, at construction, and steers both Frame and the destructor.
 * On a terminal Frame overwrites its previous line and keeps the length for the next call;
 * otherwise each line stands.
 */
#include "Progress.h"

#include <unistd.h>

#include <algorithm>

Progress::Progress(std::FILE* stream) : stream_(stream), inPlace_(isatty(fileno(stream)) != 0) {}

Progress::~Progress() {
    // Ends the line Frame left open, also when an exception leaves RenderFrames, so that main's
    // message starts on a fresh line.
    if (inPlace_ && lastLength_ > 0) std::fputc('\n', stream_);
}

void Progress::Frame(int32_t position, int32_t count, float t, double milliseconds,
                     const RECT& drawn) {
    char rect[64] = "none";
    if (drawn.left < drawn.right && drawn.top < drawn.bottom)
        std::snprintf(rect, sizeof rect, "%d,%d\u2013%d,%d", drawn.left, drawn.top, drawn.right,
                      drawn.bottom);
    char line[160];
    // The returned length is that of the untruncated text, hence the cap at 159 below.
    const int length = std::snprintf(line, sizeof line, "frame %d/%d t=%.4f %.1f ms rect %s",
                                     position, count, double(t), milliseconds, rect);
    if (!inPlace_) {
        std::fprintf(stream_, "%s\n", line);
        return;
    }
    // Blanks over what is left of a longer previous line.
    const size_t now = std::min(size_t(std::max(length, 0)), sizeof line - 1);
    // After 52 bytes, a line of 49 gets three blanks; comparing before subtracting keeps the
    // unsigned difference from wrapping.
    std::fprintf(stream_, "\r%s%*s", line, int(lastLength_ > now ? lastLength_ - now : 0), "");
    // No newline ends the line, so a buffered stream could hold it back.
    std::fflush(stream_);
    lastLength_ = now;
}

void PrintSummary(std::FILE* stream, const RunSummary& summary) {
    std::fprintf(stream, "rendered %d frames of %dx%d\n", summary.frames, summary.width,
                 summary.height);
    std::fprintf(stream, "folder   %s\n", summary.folder.c_str());
    std::fprintf(stream, "frames   %s .. %s\n", summary.firstFile.c_str(),
                 summary.lastFile.c_str());
    std::fprintf(stream, "render   %.2f ms mean, %.2f ms max per frame\n", summary.meanMilliseconds,
                 summary.maxMilliseconds);
    std::fprintf(stream, "contact  %s\n", summary.contactSheet.c_str());
    if (!summary.videoCommand.empty())
        std::fprintf(stream, "video    %s\n", summary.videoCommand.c_str());
}

void ReportRemoved(std::FILE* stream, const RemovedFiles& removed, const std::string& folder) {
    if (removed.frames == 0 && !removed.contactSheet) return;
    std::string what;
    if (removed.frames > 0)
        what = std::to_string(removed.frames) + (removed.frames == 1 ? " frame" : " frames");
    // Without removed frames the name stands alone.
    if (removed.contactSheet) what += std::string(what.empty() ? "" : " and ") + kContactSheetName;
    std::fprintf(stream, "removed  %s of an earlier run from %s\n", what.c_str(), folder.c_str());
}
