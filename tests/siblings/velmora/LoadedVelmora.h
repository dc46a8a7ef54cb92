// The module as the engine reaches it: libVelmora.so loaded by name from the folder this
// test binary lives in (the build puts both there), one object made by its GetVelmora
// export and handed back to its ReleaseVelmora export.
#pragma once

#include <gtest/gtest.h>

#include "Library.h"
#include "Velmora.h"

class LoadedVelmora {
public:
    LoadedVelmora();
    ~LoadedVelmora();
    LoadedVelmora(const LoadedVelmora&) = delete;
    LoadedVelmora& operator=(const LoadedVelmora&) = delete;

    platform::ModuleHandle module() const { return module_; }
    // Null when the module or one of its exports is missing.
    Velmora* object() const { return object_; }

private:
    platform::ModuleHandle module_ = nullptr;
    ReleaseVelmoraFn release_ = nullptr;
    Velmora* object_ = nullptr;
};

// Fixture of the tests that call the module's operations.
class VelmoraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(loaded_.object(), nullptr) << "libVelmora.so not loadable beside the test";
        ASSERT_EQ(velmora().Initialize(), S_OK);
    }
    Velmora& velmora() { return *loaded_.object(); }

private:
    LoadedVelmora loaded_;
};
