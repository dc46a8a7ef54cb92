// The ffmpeg command that would turn a run's frames into a video. pip-render only prints it,
// and only when ffmpeg is on the PATH: it never runs it and does not need it.
#pragma once

#include <cstdint>
#include <string>

// The command, or empty when no executable ffmpeg is on the PATH. `folder` holds
// frame_%05d.png from frame number `firstFrame` on; the video is written as `videoName` there.
std::string VideoCommand(const std::string& folder, int32_t firstFrame, float frameRate,
                         const std::string& videoName);
