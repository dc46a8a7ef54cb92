// The engine's pool of worker threads. It runs jobs, waited for by number, and fan-outs:
// one piece of work in bands (base/RowBands.h) that idle workers share with the calling
// thread. Workers start on demand up to a limit, sleep on an event of their own between
// jobs, and end only by returning: no thread is ever killed. Jobs beyond the limit queue
// and run newest first.
//
// A job record is shared between the pool, the worker running it and the one Wait that
// claimed it, so it lives until the last of them lets go; the destructor wakes every waiter
// and waits until they have left before the pool goes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "VOM_Types.h"
#include "platform/CriticalSection.h"
#include "platform/Thread.h"

class BandWork;

class CThreadPool {
public:
    using Callback = uint32_t (*)(void* argument);

    // What Wait reports for a job whose time-out ran out before it finished.
    static constexpr HRESULT kWaitTimeout = static_cast<HRESULT>(0xE0000102u);

    CThreadPool();
    ~CThreadPool();
    CThreadPool(const CThreadPool&) = delete;
    CThreadPool& operator=(const CThreadPool&) = delete;

    // Queues callback(argument) and gives its number in *jobId (0 for the first job, then
    // one more each time). The priority is accepted for the callers' sake and not applied:
    // every job runs at normal priority. E_INVALIDARG for a null callback or jobId,
    // E_OUTOFMEMORY when no record can be made, E_FAIL once the pool is shutting down.
    // When no worker thread can be started the job runs on the calling thread.
    HRESULT Submit(Callback callback, void* argument, uint32_t* jobId, int32_t priority);

    // Waits up to timeoutMs (platform::kInfinite: no limit) for a job and collects its
    // result. S_OK with the result; kWaitTimeout, after which the job can be waited for
    // again; E_ABORT (also in *result) for a job the destructor cancelled; E_FAIL for a
    // number that names no job or a job another Wait is already waiting for; E_INVALIDARG
    // for a null result.
    HRESULT Wait(uint32_t jobId, uint32_t timeoutMs, uint32_t* result);

    // Runs every band of `work` on up to `threads` threads, this one included, and returns
    // when all have run. Helpers are idle workers, and new ones while the limit allows; none
    // is waited for, so a busy pool or a worker that cannot be started (no memory, no
    // thread) leaves more bands to this thread, and threads < 2 runs them all here. Each
    // helper is woken once; after the first fan-outs have started the workers nothing is
    // allocated. Never throws.
    void RunBands(BandWork& work, uint32_t threads) noexcept;

    // Most workers at once; 0 means no limit. Idle workers beyond it end at once, busy ones
    // after their job.
    HRESULT SetMaxThreads(uint32_t limit);
    uint32_t MaxThreads() const;

    // Ends every idle worker and joins every worker that has ended. Busy workers and jobs are
    // left alone.
    HRESULT Clear();

    // Workers counted against the limit: started and not told to end.
    uint32_t WorkerCount() const;

private:
    struct Job;
    struct Worker;
    struct FanOut;

    void WorkerProc(Worker* worker);
    // Under lock_: counts the worker among a fan-out's helpers; the caller wakes it.
    void Enlist(Worker* worker, FanOut& fanOut);
    // Under lock_: a helper that has worked its fan-out leaves it, and the last one out
    // tells the caller.
    void LeaveFanOut(Worker* worker);
    // Under lock_: after its work, the worker takes the newest pending job, or goes idle
    // (false). A worker told to end retires instead; *ends says so.
    bool TakeNextJob(Worker* worker, std::shared_ptr<Job>* job, bool* ends);
    // Under lock_: starts worker's thread on the job or fan-out it was given; allocates
    // nothing, so that a submission that has numbered its job cannot fail for memory any
    // more.
    bool StartWorker(std::unique_ptr<Worker> worker);
    // Under lock_: moves `worker` to the ended ones; joined later by Clear or the destructor.
    void Retire(Worker* worker);
    void JoinWithNotice(Worker& worker, const char* caller);

    mutable platform::CriticalSection lock_;
    bool shuttingDown_ = false;
    uint32_t maxThreads_;  // 0: no limit
    uint32_t liveWorkers_ = 0;
    uint32_t nextJobId_ = 0;
    uint32_t nextWorkerNumber_ = 0;
    uint32_t activeWaits_ = 0;
    platform::Event waitsDone_{true, false};

    std::vector<std::unique_ptr<Worker>> workers_;
    // Idle workers as a stack: the most recently idle is woken first. Its capacity is kept at
    // the number of workers, so a worker going idle never allocates.
    std::vector<Worker*> idle_;
    // Jobs not yet collected by a Wait, running or pending, by number.
    std::map<uint32_t, std::shared_ptr<Job>> jobs_;
    // Jobs waiting for a worker; the newest at the back runs first.
    std::vector<std::shared_ptr<Job>> pending_;
};
