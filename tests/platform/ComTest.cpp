/*
 * Checks the byte layout of two interface identifiers and how CoCreateInstance fails for a class
 * that is not registered or a null result pointer.
 */
#include <gtest/gtest.h>

#include "Com.h"

namespace {

TEST(Com, InterfaceIdsHaveTheirWindowsValues) {
    const GUID unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    const GUID factory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    EXPECT_TRUE(IsEqualGUID(IID_IUnknown, unknown));
    EXPECT_TRUE(IsEqualGUID(IID_IClassFactory, factory));
    EXPECT_FALSE(IsEqualGUID(IID_IUnknown, IID_IClassFactory));
}

TEST(Com, CreateInstanceReportsAnUnregisteredClass) {
    // Starting out at a real address makes the later null check meaningful: the failing call
    // itself has to clear the pointer.
    int dummy = 0;
    void* out = &dummy;
    EXPECT_EQ(platform::CoCreateInstance(IID_IClassFactory, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IUnknown, &out),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(platform::CoCreateInstance(IID_IClassFactory, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IUnknown, nullptr),
              E_POINTER);
}

}  // namespace
