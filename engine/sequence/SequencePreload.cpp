// The preload thread: after a saved state is loaded, the frames of an image sequence are
// decoded in the background while the host goes on. The thread is never killed: it is asked
// to stop through PreloadStop, which it reads before each frame, and then waited for.
#include "base/RecordValues.h"
#include "engine/CPicture.h"

void CPicture::SetAnimationPreload(BOOL enable) { PreloadEnabled = enable ? 1 : 0; }

void CPicture::StartPreloadIfNeeded() {
    if (Source.Type != SourceImageSequence || !PreloadEnabled) return;
    {
        // A list changed since the last start has already asked its loader to stop.
        CAutoLock state(&PreloadStateLock);
        SequenceListChanged = 0;
    }
    CAutoLock thread(&PreloadThreadLock);
    PreloadThread.Join();
    PreloadStop = 0;
    if (FAILED(BeginSequenceLoad(&PreloadLoad)) || PreloadLoad.Files.empty()) return;
    ThreadArg = this;
    PreloadRunning = 1;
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
    PreloadStop = 1;
    CAutoLock thread(&PreloadThreadLock);
    PreloadThread.Join();
    PreloadStop = 0;
}
