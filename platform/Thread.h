// Threads and events with timed waits.
//
// No thread is ever killed: a thread is asked to stop through state of its own
// and then waited for. A Thread must have been joined before it is destroyed
// or started again; its destructor joins a thread still running.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class Thread {
public:
    Thread() = default;
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts `body` on a new thread. False when a thread is already held or cannot be started;
    // no exception leaves.
    bool Start(std::function<void()> body);

    // Waits up to `ms` milliseconds for the thread's body to return; true when it has
    // (or when no thread is held).
    bool WaitFor(uint32_t ms);

    // Waits for the body to return and releases the thread; nothing when none is held.
    void Join();

    // A thread has been started and not yet joined.
    bool Started() const { return thread_.joinable(); }

    // Lowers or raises the scheduling priority of the held thread; best effort.
    void SetLowPriority(bool low);

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable endedCv_;
    bool ended_ = true;
};

// A Windows-style event: signalled or not; an auto-reset event releases one waiter and resets.
class Event {
public:
    explicit Event(bool manualReset = true, bool signalled = false)
        : manualReset_(manualReset), signalled_(signalled) {}

    void Set();
    void Reset();
    // Waits up to `ms` milliseconds (UINT32_MAX: no limit); true when the event was signalled.
    bool Wait(uint32_t ms);

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool manualReset_;
    bool signalled_;
};

constexpr uint32_t kInfinite = UINT32_MAX;

}  // namespace platform
