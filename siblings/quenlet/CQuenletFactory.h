// The module's class factory: makes decoder objects. Each DllGetClassObject call gets a
// factory of its own, freed with its last Release.
#pragma once

#include <atomic>
#include <cstdint>

#include "Com.h"

namespace quenlet {

class CQuenletFactory final : public IClassFactory {
public:
    CQuenletFactory() = default;
    CQuenletFactory(const CQuenletFactory&) = delete;
    CQuenletFactory& operator=(const CQuenletFactory&) = delete;

    HRESULT QueryInterface(const GUID& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    // No aggregation: a non-null outer object gets CLASS_E_NOAGGREGATION.
    HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) override;
    // The module is unloaded only by its loader, so there is nothing to lock.
    HRESULT LockServer(BOOL lock) override;

private:
    ~CQuenletFactory() = default;

    std::atomic<uint32_t> references_{1};
};

}  // namespace quenlet
