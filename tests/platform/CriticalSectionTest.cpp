/*
 * Shows that the lock is recursive for its owner and that CAutoLock gives it back at scope exit,
 * even by exception. The probe uses a fresh thread, because the owner's own TryEnter succeeds
 * while it holds the lock.
 */
#include <gtest/gtest.h>

#include <thread>

#include "CriticalSection.h"

namespace {

// Whether another thread could take the lock at this moment.
bool FreeForOtherThreads(platform::CriticalSection& lock) {
    bool entered = false;
    std::thread([&] {
        entered = lock.TryEnter();
        if (entered) lock.Leave();
    }).join();
    return entered;
}

TEST(CriticalSection, OwnerReentersAndOthersWaitForTheLastLeave) {
    platform::CriticalSection lock;
    lock.Enter();
    EXPECT_TRUE(lock.TryEnter());
    {
        CAutoLock nested(&lock);
        EXPECT_FALSE(FreeForOtherThreads(lock));
    }
    // Enter and TryEnter each took a level, so this Leave still keeps others out.
    lock.Leave();
    EXPECT_FALSE(FreeForOtherThreads(lock));
    lock.Leave();
    EXPECT_TRUE(FreeForOtherThreads(lock));
}

TEST(CriticalSection, AutoLockReleasesWhenAnExceptionLeavesItsScope) {
    platform::CriticalSection lock;
    try {
        CAutoLock held(&lock);
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(FreeForOtherThreads(lock));
}

}  // namespace
