// The worker pool, driven by gates the jobs wait on: no test sleeps to make an order happen.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "base/CThreadPool.h"
#include "platform/Thread.h"
#include "tests/support/FailingAllocator.h"

namespace {

// Closed until Open; jobs given a gate block on it.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Counts arrivals; a test waits until a number of jobs have started.
class Arrivals {
public:
    void Arrive() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
        cv_.notify_all();
    }
    void AwaitAtLeast(int n) {
        std::unique_lock<std::mutex> lock(mutex_);
        cv_.wait(lock, [&] { return count_ >= n; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    int count_ = 0;
};

// A job that announces it has started, waits at its gate and returns its value.
struct GatedJob {
    Gate* gate = nullptr;
    Arrivals* started = nullptr;
    uint32_t value = 0;

    static uint32_t Run(void* argument) {
        auto* self = static_cast<GatedJob*>(argument);
        if (self->started) self->started->Arrive();
        if (self->gate) self->gate->Pass();
        return self->value;
    }
};

// A job that writes its name into a shared order record.
struct OrderedJob {
    std::mutex* mutex;
    std::vector<char>* order;
    char name;

    static uint32_t Run(void* argument) {
        auto* self = static_cast<OrderedJob*>(argument);
        std::lock_guard<std::mutex> lock(*self->mutex);
        self->order->push_back(self->name);
        return 0;
    }
};

uint32_t Submit(CThreadPool& pool, GatedJob& job) {
    uint32_t id = 0xFFFFFFFF;
    EXPECT_EQ(pool.Submit(&GatedJob::Run, &job, &id, 0), S_OK);
    return id;
}

uint32_t Collect(CThreadPool& pool, uint32_t id) {
    uint32_t result = 0;
    EXPECT_EQ(pool.Wait(id, platform::kInfinite, &result), S_OK);
    return result;
}

// Makes `count` workers and leaves them idle: each of `count` jobs holds its worker until all
// have started, so none can take another's job.
void MakeIdleWorkers(CThreadPool& pool, int count) {
    Gate gate;
    Arrivals started;
    std::vector<GatedJob> jobs(count, GatedJob{&gate, &started, 0});
    std::vector<uint32_t> ids;
    for (auto& job : jobs) ids.push_back(Submit(pool, job));
    started.AwaitAtLeast(count);
    gate.Open();
    for (uint32_t id : ids) Collect(pool, id);
}

TEST(ThreadPool, NumbersJobsFromZeroAndRefusesMissingArguments) {
    CThreadPool pool;
    GatedJob job{nullptr, nullptr, 7};
    EXPECT_EQ(Submit(pool, job), 0u);
    EXPECT_EQ(Submit(pool, job), 1u);
    EXPECT_EQ(Submit(pool, job), 2u);
    uint32_t id = 0;
    EXPECT_EQ(pool.Submit(nullptr, &job, &id, 0), E_INVALIDARG);
    EXPECT_EQ(pool.Submit(&GatedJob::Run, &job, nullptr, 0), E_INVALIDARG);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(Collect(pool, i), 7u);
}

TEST(ThreadPool, PendingJobsRunNewestFirst) {
    CThreadPool pool;
    pool.SetMaxThreads(1);
    Gate gate;
    Arrivals started;
    GatedJob blocker{&gate, &started, 0};
    const uint32_t blockerId = Submit(pool, blocker);
    started.AwaitAtLeast(1);

    std::mutex mutex;
    std::vector<char> order;
    OrderedJob jobs[] = {{&mutex, &order, 'A'}, {&mutex, &order, 'B'}, {&mutex, &order, 'C'}};
    uint32_t ids[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(pool.Submit(&OrderedJob::Run, &jobs[i], &ids[i], 0), S_OK);
    }
    EXPECT_EQ(pool.WorkerCount(), 1u);
    gate.Open();
    Collect(pool, blockerId);
    for (uint32_t id : ids) Collect(pool, id);
    EXPECT_EQ(order, (std::vector<char>{'C', 'B', 'A'}));
}

TEST(ThreadPool, WaitResults) {
    CThreadPool pool;
    Gate gate;
    Arrivals started;
    GatedJob job{&gate, &started, 42};
    const uint32_t id = Submit(pool, job);
    started.AwaitAtLeast(1);

    uint32_t result = 0;
    EXPECT_EQ(pool.Wait(id, 0, &result), CThreadPool::kWaitTimeout);
    EXPECT_EQ(pool.Wait(id, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(pool.Wait(id + 1, 0, &result), E_FAIL);
    gate.Open();
    EXPECT_EQ(pool.Wait(id, platform::kInfinite, &result), S_OK);
    EXPECT_EQ(result, 42u);
    EXPECT_EQ(pool.Wait(id, platform::kInfinite, &result), E_FAIL);
}

TEST(ThreadPool, TwoWaitsOnOneJobGiveOneResultAndOneRefusal) {
    CThreadPool pool;
    Gate gate;
    Arrivals started;
    GatedJob job{&gate, &started, 5};
    const uint32_t id = Submit(pool, job);
    started.AwaitAtLeast(1);

    // The job cannot finish before the gate opens, so whichever wait comes second is refused
    // while the first is still waiting; the gate opens once the refusal is in.
    Arrivals refused;
    HRESULT results[2] = {S_FALSE, S_FALSE};
    auto waiter = [&](int slot) {
        uint32_t value = 0;
        results[slot] = pool.Wait(id, platform::kInfinite, &value);
        if (results[slot] == E_FAIL) refused.Arrive();
    };
    std::thread first(waiter, 0);
    std::thread second(waiter, 1);
    refused.AwaitAtLeast(1);
    gate.Open();
    first.join();
    second.join();
    EXPECT_TRUE((results[0] == S_OK && results[1] == E_FAIL) ||
                (results[0] == E_FAIL && results[1] == S_OK));
}

TEST(ThreadPool, LoweringTheLimitEndsIdleWorkersFirst) {
    CThreadPool pool;
    pool.SetMaxThreads(0);
    MakeIdleWorkers(pool, 4);
    EXPECT_EQ(pool.WorkerCount(), 4u);
    EXPECT_EQ(pool.SetMaxThreads(2), S_OK);
    EXPECT_EQ(pool.WorkerCount(), 2u);
    EXPECT_EQ(pool.MaxThreads(), 2u);
}

TEST(ThreadPool, LoweringTheLimitRetiresBusyWorkersAfterTheirJob) {
    CThreadPool pool;
    pool.SetMaxThreads(0);
    MakeIdleWorkers(pool, 4);

    Gate gate;
    Arrivals started;
    GatedJob busy[2] = {{&gate, &started, 1}, {&gate, &started, 2}};
    const uint32_t first = Submit(pool, busy[0]);
    const uint32_t second = Submit(pool, busy[1]);
    started.AwaitAtLeast(2);
    EXPECT_EQ(pool.WorkerCount(), 4u);

    pool.SetMaxThreads(1);
    EXPECT_EQ(pool.WorkerCount(), 1u);
    gate.Open();
    EXPECT_EQ(Collect(pool, first), 1u);
    EXPECT_EQ(Collect(pool, second), 2u);

    // The one remaining worker still takes jobs.
    GatedJob later{nullptr, nullptr, 9};
    EXPECT_EQ(Collect(pool, Submit(pool, later)), 9u);
    EXPECT_EQ(pool.WorkerCount(), 1u);
}

TEST(ThreadPool, ZeroRemovesTheLimit) {
    CThreadPool pool;
    pool.SetMaxThreads(1);
    EXPECT_EQ(pool.SetMaxThreads(0), S_OK);
    EXPECT_EQ(pool.MaxThreads(), 0u);
    MakeIdleWorkers(pool, 3);
    EXPECT_EQ(pool.WorkerCount(), 3u);
}

TEST(ThreadPool, ClearEndsIdleWorkersAndTheNextJobStartsOne) {
    CThreadPool pool;
    pool.SetMaxThreads(0);
    MakeIdleWorkers(pool, 3);
    EXPECT_EQ(pool.Clear(), S_OK);
    EXPECT_EQ(pool.WorkerCount(), 0u);

    GatedJob job{nullptr, nullptr, 3};
    EXPECT_EQ(Collect(pool, Submit(pool, job)), 3u);
    EXPECT_EQ(pool.WorkerCount(), 1u);
}

TEST(ThreadPool, ClearLeavesBusyWorkersAlone) {
    CThreadPool pool;
    Gate gate;
    Arrivals started;
    GatedJob job{&gate, &started, 4};
    const uint32_t id = Submit(pool, job);
    started.AwaitAtLeast(1);
    EXPECT_EQ(pool.Clear(), S_OK);
    EXPECT_EQ(pool.WorkerCount(), 1u);
    gate.Open();
    EXPECT_EQ(Collect(pool, id), 4u);
}

// Memory running out at each step of a submission in turn, the worker's thread included:
// either the submission is refused and changes nothing (its number is not used up), or the
// job is taken, on a worker or, when no thread could be started, on the calling thread, and
// a Wait collects it.
TEST(ThreadPool, ASubmissionWithoutMemoryIsRefusedOrStillRuns) {
    constexpr uint32_t kUnset = 0xFFFFFFFF;
    bool taken = false;
    for (long allowed = 0; !taken && allowed < 64; ++allowed) {
        SCOPED_TRACE(allowed);
        CThreadPool pool;
        GatedJob job{nullptr, nullptr, 6};
        uint32_t id = kUnset;
        const HRESULT hr =
            WithAllocations(allowed, [&] { return pool.Submit(&GatedJob::Run, &job, &id, 0); });
        taken = hr == S_OK;
        if (taken) {
            ASSERT_EQ(id, 0u);
            EXPECT_EQ(Collect(pool, id), 6u);
        } else {
            EXPECT_EQ(hr, E_OUTOFMEMORY);
            EXPECT_EQ(id, kUnset);
            EXPECT_EQ(pool.WorkerCount(), 0u);
            uint32_t result = 0;
            EXPECT_EQ(pool.Wait(0, 0, &result), E_FAIL);
            const uint32_t next = Submit(pool, job);
            EXPECT_EQ(next, 0u);
            EXPECT_EQ(Collect(pool, next), 6u);
        }
    }
    EXPECT_TRUE(taken);
}

// Destroying the pool with a job running, one pending behind it (limit 1) and one never
// waited for: the pending one is cancelled for the waiter already waiting on it, the running
// one finishes, every worker is joined and nothing leaks.
TEST(ThreadPool, DestructionCancelsPendingJobsAndLetsRunningOnesFinish) {
    auto* pool = new CThreadPool;
    pool->SetMaxThreads(1);
    GatedJob neverWaited{nullptr, nullptr, 1};
    Submit(*pool, neverWaited);

    struct Running {
        Gate gate;
        Arrivals started;
        std::atomic<bool> ranToEnd{false};
        static uint32_t Run(void* argument) {
            auto* self = static_cast<Running*>(argument);
            self->started.Arrive();
            self->gate.Pass();
            self->ranToEnd = true;
            return 0;
        }
    } running;
    uint32_t runningId = 0;
    ASSERT_EQ(pool->Submit(&Running::Run, &running, &runningId, 0), S_OK);
    running.started.AwaitAtLeast(1);
    GatedJob pending{nullptr, nullptr, 2};
    const uint32_t pendingId = Submit(*pool, pending);

    // The destructor cannot finish before the running job does, and that job waits for the
    // gate, which opens only after this thread's wait has returned.
    std::thread destroyer([pool] { delete pool; });
    uint32_t result = 0;
    EXPECT_EQ(pool->Wait(pendingId, platform::kInfinite, &result), E_ABORT);
    EXPECT_EQ(result, static_cast<uint32_t>(E_ABORT));
    running.gate.Open();
    destroyer.join();
    EXPECT_TRUE(running.ranToEnd);
}

}  // namespace
