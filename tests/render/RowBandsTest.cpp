// Work in row bands on the worker pool: every band runs exactly once whatever the thread
// count, the calling thread takes bands too, one thread runs everything inline, and a pool
// that cannot start or lend a worker still gets every band done, on the calling thread.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "base/CThreadPool.h"
#include "base/RowBands.h"
#include "tests/support/FailingAllocator.h"

namespace {

// How often each band ran and on which thread it last ran.
struct BandLog {
    explicit BandLog(int32_t bands) : runs(size_t(bands)), threads(size_t(bands)) {}
    std::vector<std::atomic<int>> runs;
    std::vector<std::thread::id> threads;

    static void Run(void* argument, int32_t band) {
        auto* self = static_cast<BandLog*>(argument);
        self->runs[size_t(band)].fetch_add(1);
        self->threads[size_t(band)] = std::this_thread::get_id();
    }
    bool EachRanOnce() const {
        for (const auto& r : runs)
            if (r.load() != 1) return false;
        return true;
    }
    bool AllOn(std::thread::id id) const {
        for (const auto& t : threads)
            if (t != id) return false;
        return true;
    }
};

void RunLogged(CThreadPool& pool, BandLog& log, uint32_t threads) {
    BandWork work(int32_t(log.runs.size()), &BandLog::Run, &log);
    pool.RunBands(work, threads);
}

TEST(RowBands, EveryBandRunsExactlyOnce) {
    struct Case {
        int32_t bands;
        uint32_t threads;
    };
    const Case kCases[] = {{0, 4}, {1, 1}, {1, 4}, {5, 1}, {5, 2}, {3, 16}, {64, 4}, {1000, 7}};
    CThreadPool pool;
    pool.SetMaxThreads(0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bands << " bands on " << c.threads << " threads");
        for (int repeat = 0; repeat < 3; ++repeat) {
            BandLog log(c.bands);
            RunLogged(pool, log, c.threads);
            EXPECT_TRUE(log.EachRanOnce());
        }
    }
}

// Two bands that each wait until both have started: they finish only when two threads hold
// them at once, and a helper cannot take the second while it waits in the first, so the
// calling thread must be one of the two.
struct MeetingBands {
    std::mutex mutex;
    std::condition_variable cv;
    int started = 0;
    std::thread::id threads[2];

    static void Run(void* argument, int32_t band) {
        auto* self = static_cast<MeetingBands*>(argument);
        std::unique_lock<std::mutex> lock(self->mutex);
        self->threads[band] = std::this_thread::get_id();
        ++self->started;
        self->cv.notify_all();
        self->cv.wait(lock, [self] { return self->started == 2; });
    }
};

TEST(RowBands, TheCallingThreadWorksBesideAHelper) {
    CThreadPool pool;
    pool.SetMaxThreads(4);
    MeetingBands meeting;
    BandWork work(2, &MeetingBands::Run, &meeting);
    pool.RunBands(work, 2);
    const std::thread::id caller = std::this_thread::get_id();
    EXPECT_TRUE(meeting.threads[0] == caller || meeting.threads[1] == caller);
    EXPECT_NE(meeting.threads[0], meeting.threads[1]);
    EXPECT_EQ(pool.WorkerCount(), 1u);
}

// Once the helpers exist, a fan-out wakes them without allocating: with no allocation
// granted the meeting bands still find their helper.
TEST(RowBands, AStartedHelperIsLentAgainWithoutAllocating) {
    CThreadPool pool;
    pool.SetMaxThreads(4);
    BandLog warm(8);
    RunLogged(pool, warm, 2);
    const uint32_t workers = pool.WorkerCount();
    ASSERT_GE(workers, 1u);
    MeetingBands meeting;
    BandWork work(2, &MeetingBands::Run, &meeting);
    SetAllocationsLeft(0);
    pool.RunBands(work, 2);
    SetAllocationsLeft(-1);
    EXPECT_NE(meeting.threads[0], meeting.threads[1]);
    EXPECT_EQ(pool.WorkerCount(), workers);
}

TEST(RowBands, OneThreadRunsEveryBandInlineAndStartsNoWorker) {
    CThreadPool pool;
    pool.SetMaxThreads(0);
    BandLog log(40);
    RunLogged(pool, log, 1);
    EXPECT_TRUE(log.EachRanOnce());
    EXPECT_TRUE(log.AllOn(std::this_thread::get_id()));
    EXPECT_EQ(pool.WorkerCount(), 0u);
}

// Memory running out at each step of starting the helpers, their threads included: no
// exception, every band still runs once, and the pool is sound afterwards.
TEST(RowBands, HelpersThatCannotStartLeaveTheBandsToTheCaller) {
    for (long allowed = 0; allowed < 48; ++allowed) {
        SCOPED_TRACE(allowed);
        CThreadPool pool;
        pool.SetMaxThreads(0);
        BandLog log(16);
        SetAllocationsLeft(allowed);
        RunLogged(pool, log, 4);
        SetAllocationsLeft(-1);
        EXPECT_TRUE(log.EachRanOnce());
        if (allowed == 0) {
            EXPECT_TRUE(log.AllOn(std::this_thread::get_id()));
            EXPECT_EQ(pool.WorkerCount(), 0u);
        }
        BandLog after(16);
        RunLogged(pool, after, 4);
        EXPECT_TRUE(after.EachRanOnce());
    }
}

// The only worker the limit allows is busy with a job: the fan-out starts no other and the
// calling thread runs every band.
TEST(RowBands, ABusyPoolAtItsLimitLeavesTheBandsToTheCaller) {
    CThreadPool pool;
    pool.SetMaxThreads(1);
    struct Blocker {
        std::mutex mutex;
        std::condition_variable cv;
        bool started = false, open = false;
        static uint32_t Run(void* argument) {
            auto* self = static_cast<Blocker*>(argument);
            std::unique_lock<std::mutex> lock(self->mutex);
            self->started = true;
            self->cv.notify_all();
            self->cv.wait(lock, [self] { return self->open; });
            return 0;
        }
    } blocker;
    uint32_t id = 0;
    ASSERT_EQ(pool.Submit(&Blocker::Run, &blocker, &id, 0), S_OK);
    {
        std::unique_lock<std::mutex> lock(blocker.mutex);
        blocker.cv.wait(lock, [&] { return blocker.started; });
    }
    BandLog log(12);
    RunLogged(pool, log, 4);
    EXPECT_TRUE(log.EachRanOnce());
    EXPECT_TRUE(log.AllOn(std::this_thread::get_id()));
    EXPECT_EQ(pool.WorkerCount(), 1u);
    {
        std::lock_guard<std::mutex> lock(blocker.mutex);
        blocker.open = true;
        blocker.cv.notify_all();
    }
    uint32_t result = 1;
    EXPECT_EQ(pool.Wait(id, platform::kInfinite, &result), S_OK);
    EXPECT_EQ(result, 0u);
}

// A job submitted after a fan-out runs on the worker the fan-out started.
TEST(RowBands, AWorkerBackFromAFanOutTakesJobs) {
    CThreadPool pool;
    pool.SetMaxThreads(1);
    BandLog log(8);
    RunLogged(pool, log, 2);
    ASSERT_EQ(pool.WorkerCount(), 1u);
    struct Job {
        std::thread::id thread;
        static uint32_t Run(void* argument) {
            static_cast<Job*>(argument)->thread = std::this_thread::get_id();
            return 9;
        }
    } job;
    uint32_t id = 0, result = 0;
    ASSERT_EQ(pool.Submit(&Job::Run, &job, &id, 0), S_OK);
    EXPECT_EQ(pool.Wait(id, platform::kInfinite, &result), S_OK);
    EXPECT_EQ(result, 9u);
    EXPECT_NE(job.thread, std::this_thread::get_id());
    EXPECT_EQ(pool.WorkerCount(), 1u);
}

TEST(RowBands, PlansCoverTheRowsInWholeUnitsWithoutRegardToThreads) {
    struct Case {
        int32_t first, count;
        int64_t width;
        int32_t unit;
        int32_t bands;  // worked out from the least band size and the cap
    };
    const Case kCases[] = {
        {0, 0, 100, 1, 0},        // nothing to do
        {5, 10, 100, 1, 1},       // 1000 pixels: one band
        {0, 1080, 1920, 1, 64},   // 5 rows of 1920 would do; the cap asks for 17
        {0, 1080, 1920, 16, 34},  // 32 rows a band
        {3, 100, 8192, 1, 50},    // a row is a band's worth; the cap asks for 2
        {0, 7, 100000, 4, 2},     // units of 4 rows
        {0, 200, 1, 32, 1},       // too little work to cut
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.count << " rows of " << c.width
                                        << " in units of " << c.unit);
        const RowBandPlan plan = PlanRowBands(c.first, c.count, c.width, c.unit);
        EXPECT_EQ(plan.bands, c.bands);
        EXPECT_LE(plan.bands, kMaxBands);
        int32_t next = c.first;
        for (int32_t band = 0; band < plan.bands; ++band) {
            EXPECT_EQ(plan.Begin(band), next);
            EXPECT_GT(plan.End(band), plan.Begin(band));
            if (band + 1 < plan.bands) {
                EXPECT_EQ((plan.End(band) - plan.Begin(band)) % c.unit, 0);
            }
            next = plan.End(band);
        }
        EXPECT_EQ(next, c.first + c.count);
    }
}

TEST(RowBands, OneThreadUnlessTheHostAndTheMachineAllowMore) {
    struct Case {
        int32_t workerCount;
        uint32_t processors;
        uint32_t threads;
    };
    const Case kCases[] = {{1, 8, 1}, {0, 8, 1}, {-3, 8, 1}, {4, 1, 1},
                           {4, 8, 4}, {7, 4, 4}, {2, 2, 2}};
    for (const Case& c : kCases)
        EXPECT_EQ(BandThreads(c.workerCount, c.processors), c.threads)
            << c.workerCount << " workers asked on " << c.processors << " processors";
}

TEST(RowBands, RowBandsReportAFailedBandAfterRunningTheRest) {
    CThreadPool pool;
    pool.SetMaxThreads(0);
    const RowBandPlan plan = PlanRowBands(0, 64, kMinBandPixels, 1);
    ASSERT_EQ(plan.bands, 64);
    std::vector<std::atomic<int>> rows(64);
    const HRESULT hr = RunRowBands(pool, 4, plan, [&](int32_t begin, int32_t end) -> HRESULT {
        for (int32_t y = begin; y < end; ++y) rows[size_t(y)].fetch_add(1);
        return begin == 40 ? E_OUTOFMEMORY : S_OK;
    });
    EXPECT_EQ(hr, E_OUTOFMEMORY);
    for (const auto& r : rows) EXPECT_EQ(r.load(), 1);
}

}  // namespace
