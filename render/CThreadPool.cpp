/*
 * Changes to the worker limit, worker count and stop flag happen under one lock; the limit starts
 * at the processor count.
 */
#include "render/CThreadPool.h"

#include "platform/SystemInfo.h"

CThreadPool::CThreadPool() : maxThreads_(platform::ProcessorCount()) {}

CThreadPool::~CThreadPool() {
    CAutoLock hold(&lock_);
    stopping_ = true;
}

uint32_t CThreadPool::SetMaxThreads(uint32_t limit) {
    CAutoLock hold(&lock_);
    maxThreads_ = limit;
    return 0;
}

uint32_t CThreadPool::Clear() {
    CAutoLock hold(&lock_);
    workerCount_ = 0;
    return 0;
}
