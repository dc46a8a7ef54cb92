// The preload thread: after a saved state is loaded, the frames of an image sequence are
// decoded in the background while the host goes on. The thread is never killed: it is asked
// to stop through PreloadStop, which it reads before each frame, and then waited for.
//
// A stop request is latched under PreloadStateLock: while any StopPreload is waiting for the
// thread, PreloadStop stays set and a start in between clears nothing, so the run it begins
// stops before its first frame. Only a start with no stop pending clears the flag, and only
// before it takes its copy of the list, so a list change after that still reaches the run.
#include "base/RecordValues.h"
#include "engine/CPicture.h"

void CPicture::SetAnimationPreload(BOOL enable) { PreloadEnabled = enable ? 1 : 0; }

void CPicture::StartPreloadIfNeeded() {
    if (MainView.Source.Type != SourceImageSequence || !PreloadEnabled) return;
    CAutoLock thread(&PreloadThreadLock);
    PreloadThread.Join();
    {
        CAutoLock state(&PreloadStateLock);
        if (PendingPreloadStops) return;
        PreloadStop = 0;
        PreloadRunning = 1;
    }
    if (FAILED(BeginSequenceLoad(&PreloadLoad)) || PreloadLoad.Files.empty()) {
        PreloadRunning = 0;
        return;
    }
    ThreadArg = this;
    // Without a thread the frames are decoded on demand.
    if (!PreloadThread.Start([arg = &ThreadArg] { PreloadThreadProc(arg); })) PreloadRunning = 0;
}

uint32_t CPicture::PreloadThreadProc(void* arg) {
    CPicture* const* holder = static_cast<CPicture* const*>(arg);
    if (!holder || !*holder) return static_cast<uint32_t>(E_POINTER);
    CPicture* picture = *holder;
    // Nobody waits for the result: frames that did not decode are decoded on demand.
    static_cast<void>(picture->RunSequenceLoad(picture->PreloadLoad));
    picture->PreloadRunning = 0;
    return 0;
}

void CPicture::StopPreload() {
    {
        CAutoLock state(&PreloadStateLock);
        ++PendingPreloadStops;
        PreloadStop = 1;
    }
    CAutoLock thread(&PreloadThreadLock);
    PreloadThread.Join();
    CAutoLock state(&PreloadStateLock);
    // The last stop to be satisfied lets the next load run.
    if (--PendingPreloadStops == 0) PreloadStop = 0;
}
