// Worker pool that blurs layers while the caller waits. Workers are started on demand by
// frame rendering; the pool starts with none and a limit of one worker per processor.
#pragma once

#include <cstdint>

#include "platform/CriticalSection.h"

class CThreadPool {
public:
    CThreadPool();
    ~CThreadPool();
    CThreadPool(const CThreadPool&) = delete;
    CThreadPool& operator=(const CThreadPool&) = delete;

    // Most workers at once; 0 means no limit. Idle workers beyond the limit are asked to
    // exit, busy ones retire after their job. Returns 0.
    uint32_t SetMaxThreads(uint32_t limit);
    uint32_t MaxThreads() const { return maxThreads_; }

    // Stops every idle worker and forgets the stopped and retired ones. Returns 0.
    uint32_t Clear();

    uint32_t WorkerCount() const { return workerCount_; }

private:
    platform::CriticalSection lock_;
    uint32_t maxThreads_;
    uint32_t workerCount_ = 0;
    bool stopping_ = false;
};
