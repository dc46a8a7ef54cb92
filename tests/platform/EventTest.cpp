/*
 * Exercises both kinds of event: manual reset stays signalled until Reset, auto reset is used up
 * by the one wait it releases. The first constructor argument selects manual reset, the second the
 * starting state.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "Thread.h"

namespace {

using platform::Event;
using platform::kInfinite;
using platform::Thread;

TEST(Event, ManualResetStaysSignalledUntilReset) {
    Event event(true, false);
    EXPECT_FALSE(event.Wait(0));
    EXPECT_FALSE(event.Wait(10));
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(kInfinite));
    event.Reset();
    EXPECT_FALSE(event.Wait(0));
    EXPECT_TRUE(Event(true, true).Wait(0));
}

TEST(Event, AutoResetReleasesOneWaitPerSet) {
    Event event(false, true);
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    event.Set();  // signals do not add up
    EXPECT_TRUE(event.Wait(kInfinite));
    EXPECT_FALSE(event.Wait(10));
}

TEST(Event, AutoResetWakesOneOfTwoWaitingThreads) {
    Event event(false, false);
    Event woke(true, false);
    std::atomic<int> released{0};
    const auto waiter = [&] {
        event.Wait(kInfinite);
        ++released;
        woke.Set();
    };
    Thread first, second;
    ASSERT_TRUE(first.Start(waiter));
    ASSERT_TRUE(second.Start(waiter));
    event.Set();
    // The waiter counts before it sets this event, so released is at least 1 from here on.
    ASSERT_TRUE(woke.Wait(kInfinite));
    // Either thread may have won, so the check is only that they have not both finished.
    EXPECT_FALSE(first.WaitFor(20) && second.WaitFor(20));
    EXPECT_EQ(released, 1);
    event.Set();
    EXPECT_TRUE(first.WaitFor(kInfinite));
    EXPECT_TRUE(second.WaitFor(kInfinite));
    EXPECT_EQ(released, 2);
}

}  // namespace
