// No exception crosses into the host: every operation of the object GetPiPHost makes goes
// through the guard, and the guard turns what a body throws into the operation's result.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "Quenlet.h"
#include "base/AllocationGuard.h"
#include "engine/CPicture.h"
#include "tests/support/EngineHandle.h"

namespace {

// IVOM_Picture's operations fill the slots before its destructor's (InterfaceSlotsTest).
constexpr size_t kOperationSlots = 102;

void* const* VirtualTableOf(const IVOM_Picture* object) {
    void* const* table;
    std::memcpy(&table, static_cast<const void*>(object), sizeof table);
    return table;
}

struct Thrown {
    const char* name;
    std::function<void()> raise;
    HRESULT result;
};

const Thrown kThrown[] = {
    {"bad_alloc", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
    {"length_error", [] { throw std::length_error("too long"); }, E_OUTOFMEMORY},
    {"runtime_error", [] { throw std::runtime_error("other"); }, E_FAIL},
    {"not_an_exception_class", [] { throw 7; }, E_FAIL},
};

// A decoder whose every open throws what the test chose; it must outlive the engine.
class ThrowingDecoder final : public Quenlet {
public:
    std::function<void()> raise;
    void InstallIn(CPicture* picture) {
        if (picture->Decoder) picture->Decoder->Release();
        picture->Decoder = this;
    }
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    HRESULT Open(const WCHAR*) override {
        raise();
        return S_OK;
    }
    HRESULT GetHeight(int32_t* height) override {
        *height = 2;
        return S_OK;
    }
    HRESULT GetWidth(int32_t* width) override {
        *width = 2;
        return S_OK;
    }
    HRESULT Decode(BYTE*, int32_t, int32_t, int32_t) override { return S_OK; }
    HRESULT Close() override { return S_OK; }
    HRESULT SetMpoSecondView(uint32_t) override { return S_OK; }
};

}  // namespace

TEST(InterfaceGuard, EveryOperationOfTheHostsObjectIsGuarded) {
    // The bodies alone, as a CPicture that is not the host's object has them.
    const CPicture bodies;
    const EngineHandle engine;
    void* const* unguarded = VirtualTableOf(&bodies);
    void* const* guarded = VirtualTableOf(engine.get());
    for (size_t slot = 0; slot < kOperationSlots; ++slot)
        EXPECT_NE(guarded[slot], unguarded[slot]) << "slot " << slot << " reaches its body";
}

TEST(InterfaceGuard, WhatABodyThrowsBecomesTheResult) {
    for (const Thrown& c : kThrown) {
        EXPECT_EQ(GuardAllocation([&]() -> HRESULT {
                      c.raise();
                      return S_OK;
                  }),
                  c.result)
            << c.name;
        EXPECT_EQ(GuardResult<int32_t>(-1,
                                       [&] {
                                           c.raise();
                                           return 5;
                                       }),
                  -1)
            << c.name;
        bool ran = false;
        GuardAction([&] {
            ran = true;
            c.raise();
        });
        EXPECT_TRUE(ran) << c.name;
    }
    EXPECT_EQ(GuardAllocation([] { return S_FALSE; }), S_FALSE);
    EXPECT_EQ(GuardResult<float>(0.0f, [] { return 2.5f; }), 2.5f);
}

// The decoder is called by a body that expects no exception from it; the host still gets
// a result, and the engine's locks are free for the next call.
TEST(InterfaceGuard, AnExceptionFromWhatABodyCallsStaysInsideTheEngine) {
    for (const Thrown& c : kThrown) {
        ThrowingDecoder decoder;
        EngineHandle engine;
        decoder.InstallIn(engine.picture());
        decoder.raise = c.raise;
        SIZE size{};
        EXPECT_EQ(engine->GetPictureFileSize(u"picture.png", &size), c.result) << c.name;
        decoder.raise = [] {};
        EXPECT_EQ(engine->GetPictureFileSize(u"picture.png", &size), S_OK) << c.name;
        EXPECT_EQ(size.cx, 2);
    }
}
