// Test access to libQuenlet.so, loaded the way the engine loads it: from the folder of the
// running binary, through its DllGetClassObject export.
#pragma once

#include "Com.h"
#include "Library.h"
#include "Quenlet.h"

namespace quenlet_test {

class QuenletModule {
public:
    QuenletModule();
    ~QuenletModule();
    QuenletModule(const QuenletModule&) = delete;
    QuenletModule& operator=(const QuenletModule&) = delete;

    // Null when the module or its export is missing.
    DllGetClassObjectFn GetClassObject() const { return getClassObject_; }

    platform::ModuleHandle module() const { return module_; }

    // A new decoder through the class factory, or null.
    Quenlet* CreateDecoder() const;

private:
    platform::ModuleHandle module_ = nullptr;
    DllGetClassObjectFn getClassObject_ = nullptr;
};

// Owns one reference to a decoder and releases it.
class DecoderRef {
public:
    explicit DecoderRef(Quenlet* decoder) : decoder_(decoder) {}
    ~DecoderRef() {
        if (decoder_ != nullptr) decoder_->Release();
    }
    DecoderRef(const DecoderRef&) = delete;
    DecoderRef& operator=(const DecoderRef&) = delete;

    Quenlet* operator->() const { return decoder_; }
    Quenlet* get() const { return decoder_; }

private:
    Quenlet* decoder_;
};

}  // namespace quenlet_test
