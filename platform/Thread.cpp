// Threads end only by returning from their body; waits with a limit use the condition
// variable the body's wrapper signals on its way out.
#include "Thread.h"

#include <pthread.h>
#include <sched.h>

#include <chrono>

namespace platform {

Thread::~Thread() { Join(); }

bool Thread::Start(std::function<void()> body) {
    if (thread_.joinable() || !body) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = false;
    }
    try {
        thread_ = std::thread([this, body = std::move(body)] {
            // An exception has nowhere to go from here but std::terminate; it is dropped.
            try {
                body();
            } catch (...) {
            }
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = true;
            endedCv_.notify_all();
        });
    } catch (...) {  // std::system_error when no thread can be made, std::bad_alloc
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        return false;
    }
    return true;
}

bool Thread::WaitFor(uint32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ms == kInfinite) {
        endedCv_.wait(lock, [this] { return ended_; });
        return true;
    }
    return endedCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return ended_; });
}

void Thread::Join() {
    if (thread_.joinable()) thread_.join();
}

void Thread::SetLowPriority(bool low) {
    if (!thread_.joinable()) return;
    // Linux keeps nice values per kernel thread id, which std::thread does not expose, so the
    // scheduling policy of the pthread is changed instead. SCHED_IDLE needs no privilege;
    // the way back to SCHED_OTHER may be refused to an unprivileged process, which then
    // leaves the thread low.
    sched_param param{};
    param.sched_priority = 0;
    pthread_setschedparam(thread_.native_handle(), low ? SCHED_IDLE : SCHED_OTHER, &param);
}

void Event::Set() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = true;
    if (manualReset_)
        cv_.notify_all();
    else
        cv_.notify_one();
}

void Event::Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = false;
}

bool Event::Wait(uint32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto signalled = [this] { return signalled_; };
    if (ms == kInfinite)
        cv_.wait(lock, signalled);
    else if (!cv_.wait_for(lock, std::chrono::milliseconds(ms), signalled))
        return false;
    // The released waiter consumes the signal of an auto-reset event, so it releases only one.
    if (!manualReset_) signalled_ = false;
    return true;
}

}  // namespace platform
