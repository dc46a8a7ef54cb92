#include "render/CThreadPool.h"

#include "platform/SystemInfo.h"

CThreadPool::CThreadPool() : max_threads_(platform::ProcessorCount()) {}

CThreadPool::~CThreadPool() {
    CAutoLock hold(&lock_);
    stopping_ = true;
}

uint32_t CThreadPool::SetMaxThreads(uint32_t limit) {
    CAutoLock hold(&lock_);
    max_threads_ = limit;
    return 0;
}

uint32_t CThreadPool::Clear() {
    CAutoLock hold(&lock_);
    worker_count_ = 0;
    return 0;
}
