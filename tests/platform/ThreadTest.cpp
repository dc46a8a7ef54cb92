/*
 * Runs small bodies on platform::Thread and checks what Start, WaitFor, Started and Join report
 * along the way. Where a body has to be still running, an Event holds it, and the Event must be
 * set before any unlimited wait, or the test would hang. Bodies capture locals by reference, so
 * those locals are declared before the thread and outlive it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "Thread.h"

namespace {

using platform::Event;
using platform::kInfinite;
using platform::Thread;

TEST(Thread, WaitTimesOutWhileTheBodyRunsAndSucceedsOnceItReturns) {
    Event release;
    std::atomic<bool> finished{false};
    Thread thread;
    ASSERT_TRUE(thread.Start([&] {
        release.Wait(kInfinite);
        finished = true;
    }));
    EXPECT_TRUE(thread.Started());
    EXPECT_FALSE(thread.WaitFor(0));
    EXPECT_FALSE(thread.WaitFor(20));
    EXPECT_FALSE(thread.Start([] {}));  // one thread at a time
    release.Set();
    EXPECT_TRUE(thread.WaitFor(kInfinite));
    EXPECT_TRUE(finished);
    thread.Join();
    EXPECT_FALSE(thread.Started());
}

TEST(Thread, CanBeStartedAgainAfterJoin) {
    Thread thread;
    EXPECT_TRUE(thread.WaitFor(0));  // no thread held
    // A plain int is enough because Join ends each body before the next one starts and before the
    // count is read.
    int runs = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(thread.Start([&] { ++runs; }));
        thread.Join();
    }
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(thread.Start(nullptr));
}

TEST(Thread, ExceptionOfTheBodyIsDroppedAndTheThreadEnds) {
    Thread thread;
    ASSERT_TRUE(thread.Start([] { throw std::runtime_error("lost"); }));
    EXPECT_TRUE(thread.WaitFor(kInfinite));
    thread.Join();
}

TEST(Thread, PriorityChangesAreHarmless) {
    Event release;
    Thread thread;
    thread.SetLowPriority(true);  // no thread held
    ASSERT_TRUE(thread.Start([&] { release.Wait(kInfinite); }));
    thread.SetLowPriority(true);
    thread.SetLowPriority(false);
    release.Set();
    EXPECT_TRUE(thread.WaitFor(kInfinite));
}

TEST(Thread, DestructorWaitsForTheBody) {
    std::atomic<bool> finished{false};
    Event started;
    {
        Thread thread;
        ASSERT_TRUE(thread.Start([&] {
            started.Set();
            finished = true;
        }));
        // The body is known to be running here but may not have stored finished yet, so only a
        // destructor that waits makes the check below hold.
        started.Wait(kInfinite);
    }
    EXPECT_TRUE(finished);
}

}  // namespace
