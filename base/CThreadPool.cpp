#include "base/CThreadPool.h"

#include <algorithm>
#include <utility>

#include "base/AllocationGuard.h"
#include "base/RowBands.h"
#include "platform/DebugOutput.h"
#include "platform/SystemInfo.h"

namespace {

// The result a job cancelled by the destructor carries; no callback result is taken for it
// because Wait reports it as E_ABORT.
constexpr uint32_t kCancelledResult = 0x8FFFFFFFu;
// How long a join may take before the debugger is told; the join goes on regardless.
constexpr uint32_t kJoinNoticeMs = 1000;

}  // namespace

struct CThreadPool::Job {
    Job(Callback c, void* a) : callback(c), argument(a) {}

    Callback callback;
    void* argument;
    uint32_t result = 0;
    // A Wait is waiting for the job; another Wait is refused rather than left blocking.
    bool claimed = false;
    platform::Event done{false, false};
};

// One RunBands call, on its caller's stack: the helpers still inside it, counted under
// lock_, and the event the last of them sets on its way out.
struct CThreadPool::FanOut {
    explicit FanOut(BandWork* w) : work(w) {}

    BandWork* work;
    uint32_t helpers = 0;
    platform::Event allLeft{false, false};
};

struct CThreadPool::Worker {
    platform::Thread thread;
    platform::Event wake{false, false};
    std::shared_ptr<Job> job;  // the job handed to the worker, until it has run
    FanOut* fanOut = nullptr;  // the fan-out the worker helps, until it has left it
    bool quit = false;         // end after the current job; no longer counted as live
    bool retired = false;      // the body has returned or is about to; safe to join
    uint32_t number = 0;
};

CThreadPool::CThreadPool() : maxThreads_(platform::ProcessorCount()) {}

CThreadPool::~CThreadPool() {
    std::vector<std::unique_ptr<Worker>> all;
    {
        CAutoLock hold(&lock_);
        shuttingDown_ = true;
        for (const auto& job : pending_) {
            job->result = kCancelledResult;
            job->done.Set();
        }
        pending_.clear();
        for (Worker* worker : idle_) worker->wake.Set();
        idle_.clear();
        all.swap(workers_);
    }
    // Busy workers finish their job first; then every worker sees the shutdown and returns.
    for (const auto& worker : all) JoinWithNotice(*worker, "~CThreadPool()");

    bool waitersLeft;
    {
        CAutoLock hold(&lock_);
        waitersLeft = activeWaits_ > 0;
    }
    // Every job is finished or cancelled now, so each waiter wakes and leaves.
    if (waitersLeft) waitsDone_.Wait(platform::kInfinite);
    CAutoLock lastWaiterHasLeft(&lock_);
}

HRESULT CThreadPool::Submit(Callback callback, void* argument, uint32_t* jobId,
                            int32_t /*priority*/) {
    if (callback == nullptr || jobId == nullptr) return E_INVALIDARG;
    std::shared_ptr<Job> runHere;
    const HRESULT hr = GuardAllocation([&]() -> HRESULT {
        auto job = std::make_shared<Job>(callback, argument);
        CAutoLock hold(&lock_);
        if (shuttingDown_) return E_FAIL;
        // Every allocation comes before the first change, so a failure changes nothing.
        pending_.reserve(pending_.size() + 1);
        workers_.reserve(workers_.size() + 1);
        idle_.reserve(workers_.size() + 1);
        const bool startsWorker = idle_.empty() && (maxThreads_ == 0 || liveWorkers_ < maxThreads_);
        std::unique_ptr<Worker> worker = startsWorker ? std::make_unique<Worker>() : nullptr;
        const uint32_t id = nextJobId_;
        jobs_.emplace(id, job);
        ++nextJobId_;
        *jobId = id;

        if (!idle_.empty()) {
            Worker* idle = idle_.back();
            idle_.pop_back();
            idle->job = std::move(job);
            idle->wake.Set();
        } else if (!startsWorker) {
            pending_.push_back(std::move(job));
        } else {
            worker->job = job;
            if (!StartWorker(std::move(worker))) runHere = std::move(job);
        }
        return S_OK;
    });
    if (runHere) {
        // No thread could be started: the job runs now, so that a Wait for it returns.
        const uint32_t result = runHere->callback(runHere->argument);
        CAutoLock hold(&lock_);
        runHere->result = result;
        runHere->done.Set();
    }
    return hr;
}

bool CThreadPool::StartWorker(std::unique_ptr<Worker> worker) {
    Worker* raw = worker.get();
    raw->number = nextWorkerNumber_;
    if (!raw->thread.Start([this, raw] { WorkerProc(raw); })) return false;
    ++nextWorkerNumber_;
    ++liveWorkers_;
    workers_.push_back(std::move(worker));  // capacity reserved by Submit
    raw->wake.Set();
    return true;
}

void CThreadPool::WorkerProc(Worker* worker) {
    for (;;) {
        worker->wake.Wait(platform::kInfinite);
        std::shared_ptr<Job> job;
        FanOut* fanOut = nullptr;
        {
            CAutoLock hold(&lock_);
            fanOut = worker->fanOut;
            if (!worker->job && !fanOut) {
                if (worker->quit || shuttingDown_) {
                    Retire(worker);
                    return;
                }
                continue;
            }
            job = worker->job;
        }
        bool ends = false;
        if (fanOut) {
            fanOut->work->Work();
            CAutoLock hold(&lock_);
            LeaveFanOut(worker);
            if (!TakeNextJob(worker, &job, &ends)) {
                if (ends) return;
                continue;
            }
        }
        // Run the job, then the newest pending one, until none is left.
        for (;;) {
            const uint32_t result = job->callback(job->argument);
            CAutoLock hold(&lock_);
            job->result = result;
            job->done.Set();
            worker->job.reset();
            if (!TakeNextJob(worker, &job, &ends)) {
                if (ends) return;
                break;
            }
        }
    }
}

bool CThreadPool::TakeNextJob(Worker* worker, std::shared_ptr<Job>* job, bool* ends) {
    if (worker->quit || shuttingDown_) {
        Retire(worker);
        *ends = true;
        return false;
    }
    if (pending_.empty()) {
        idle_.push_back(worker);  // capacity kept at the worker count
        return false;
    }
    *job = std::move(pending_.back());
    pending_.pop_back();
    worker->job = *job;
    return true;
}

void CThreadPool::Enlist(Worker* worker, FanOut& fanOut) {
    worker->fanOut = &fanOut;
    ++fanOut.helpers;
}

void CThreadPool::LeaveFanOut(Worker* worker) {
    FanOut* fanOut = worker->fanOut;
    worker->fanOut = nullptr;
    if (--fanOut->helpers == 0) fanOut->allLeft.Set();
}

void CThreadPool::RunBands(BandWork& work, uint32_t threads) noexcept {
    if (threads < 2 || work.Bands() < 2) {
        work.Work();
        return;
    }
    // No more helpers than bands beyond the one this thread takes.
    const uint32_t wanted = std::min(threads - 1, static_cast<uint32_t>(work.Bands() - 1));
    FanOut fanOut(&work);
    uint32_t enlisted = 0;
    {
        CAutoLock hold(&lock_);
        while (!shuttingDown_ && fanOut.helpers < wanted && !idle_.empty()) {
            Worker* idle = idle_.back();
            idle_.pop_back();
            Enlist(idle, fanOut);
            idle->wake.Set();
        }
        while (!shuttingDown_ && fanOut.helpers < wanted &&
               (maxThreads_ == 0 || liveWorkers_ < maxThreads_)) {
            // A worker that cannot be had is no failure: this thread takes its bands.
            bool started = false;
            GuardAllocation([&]() -> HRESULT {
                workers_.reserve(workers_.size() + 1);
                idle_.reserve(workers_.size() + 1);
                auto worker = std::make_unique<Worker>();
                Worker* raw = worker.get();
                raw->fanOut = &fanOut;
                started = StartWorker(std::move(worker));
                if (started) Enlist(raw, fanOut);
                return S_OK;
            });
            if (!started) break;
        }
        enlisted = fanOut.helpers;
    }
    work.Work();
    if (enlisted == 0) return;
    fanOut.allLeft.Wait(platform::kInfinite);
    // The last helper set the event under the lock; once this thread holds it, no helper
    // touches the fan-out any more and it may go.
    CAutoLock lastHelperHasLeft(&lock_);
}

void CThreadPool::Retire(Worker* worker) {
    if (!worker->quit) --liveWorkers_;
    worker->quit = true;
    worker->retired = true;
}

HRESULT CThreadPool::Wait(uint32_t jobId, uint32_t timeoutMs, uint32_t* result) {
    if (result == nullptr) return E_INVALIDARG;
    std::shared_ptr<Job> job;
    {
        CAutoLock hold(&lock_);
        const auto found = jobs_.find(jobId);
        if (found == jobs_.end() || found->second->claimed) return E_FAIL;
        job = found->second;
        job->claimed = true;
        ++activeWaits_;
    }
    const bool finished = job->done.Wait(timeoutMs);

    CAutoLock hold(&lock_);
    --activeWaits_;
    HRESULT hr;
    if (!finished) {
        job->claimed = false;
        hr = kWaitTimeout;
    } else {
        jobs_.erase(jobId);
        if (job->result == kCancelledResult) {
            *result = static_cast<uint32_t>(E_ABORT);
            hr = E_ABORT;
        } else {
            *result = job->result;
            hr = S_OK;
        }
    }
    if (shuttingDown_ && activeWaits_ == 0) waitsDone_.Set();
    return hr;
}

HRESULT CThreadPool::SetMaxThreads(uint32_t limit) {
    CAutoLock hold(&lock_);
    maxThreads_ = limit;
    if (limit == 0) return S_OK;
    while (liveWorkers_ > limit && !idle_.empty()) {
        Worker* worker = idle_.back();
        idle_.pop_back();
        worker->quit = true;
        --liveWorkers_;
        worker->wake.Set();
    }
    for (const auto& worker : workers_) {
        if (liveWorkers_ <= limit) break;
        if (!worker->quit && (worker->job || worker->fanOut)) {
            worker->quit = true;
            --liveWorkers_;
        }
    }
    return S_OK;
}

uint32_t CThreadPool::MaxThreads() const {
    CAutoLock hold(&lock_);
    return maxThreads_;
}

uint32_t CThreadPool::WorkerCount() const {
    CAutoLock hold(&lock_);
    return liveWorkers_;
}

HRESULT CThreadPool::Clear() {
    return GuardAllocation([&]() -> HRESULT {
        std::vector<std::unique_ptr<Worker>> ending;
        {
            CAutoLock hold(&lock_);
            ending.reserve(workers_.size());
            for (Worker* worker : idle_) {
                worker->quit = true;
                --liveWorkers_;
                worker->wake.Set();
            }
            idle_.clear();
            // Ended workers and the idle ones just told to end leave the pool's list, so no
            // other caller can drop a record while its thread is joined here. Busy workers,
            // told to end or not, stay until their job is done.
            for (auto& worker : workers_) {
                if (worker->retired || (worker->quit && !worker->job && !worker->fanOut)) {
                    ending.push_back(std::move(worker));
                }
            }
            std::erase(workers_, nullptr);
        }
        for (const auto& worker : ending) JoinWithNotice(*worker, "Clear()");
        return S_OK;
    });
}

void CThreadPool::JoinWithNotice(Worker& worker, const char* caller) {
    if (!worker.thread.WaitFor(kJoinNoticeMs)) {
        platform::DebugOutput("[picture||Title] ::%s TerminateThread %d (0x%08X)\n", caller,
                              static_cast<int>(worker.number),
                              static_cast<unsigned>(reinterpret_cast<uintptr_t>(&worker)));
    }
    worker.thread.Join();
}
