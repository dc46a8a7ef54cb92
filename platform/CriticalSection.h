// Re-entrant lock with the semantics of a Windows critical section, and its
// scoped holder. A thread that holds the lock may enter it again; it is free
// once every enter has been matched by a leave.
#pragma once

#include <mutex>

namespace platform {

class CriticalSection {
public:
    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }
    bool TryEnter() { return mutex_.try_lock(); }

private:
    std::recursive_mutex mutex_;
};

}  // namespace platform

// Holds one lock for the scope it lives in; released on every way out, exceptions included.
class CAutoLock {
public:
    explicit CAutoLock(platform::CriticalSection* lock) : lock_(lock) { lock_->Enter(); }
    ~CAutoLock() { lock_->Leave(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    platform::CriticalSection* lock_;
};
