// One piece of row-wise work (a blend, a turn, one phase of a blur) cut into bands of rows
// that the calling thread and the workers of the engine's pool share. The cut depends only
// on the work (its rows, their width), never on how many threads there are, and threads
// take band numbers from one atomic counter until none is left, each band run exactly once;
// so work whose rows do not depend on each other gives the same bytes whatever the worker
// count. Nothing here allocates: the work record lives on the caller's stack.
#pragma once

#include <atomic>
#include <cstdint>

#include "VOM_Types.h"
#include "base/CThreadPool.h"

// The bands of one piece of work and the counter that hands them out.
class BandWork {
public:
    using BandFn = void (*)(void* context, int32_t band);

    BandWork(int32_t bands, BandFn run, void* context)
        : bands_(bands), run_(run), context_(context) {}
    BandWork(const BandWork&) = delete;
    BandWork& operator=(const BandWork&) = delete;

    int32_t Bands() const { return bands_; }
    // Runs bands until none is left; any number of threads may be in it at once.
    void Work() {
        for (int32_t band; (band = next_.fetch_add(1, std::memory_order_relaxed)) < bands_;)
            run_(context_, band);
    }

private:
    const int32_t bands_;
    const BandFn run_;
    void* const context_;
    std::atomic<int32_t> next_{0};
};

// Rows first .. first + count - 1 cut into bands of rowsPerBand rows, the last one shorter.
struct RowBandPlan {
    int32_t first;
    int32_t count;
    int32_t rowsPerBand;
    int32_t bands;

    int32_t Begin(int32_t band) const { return first + band * rowsPerBand; }
    int32_t End(int32_t band) const {
        return band + 1 == bands ? first + count : first + (band + 1) * rowsPerBand;
    }
};

// Bands of a whole number of `unit` rows (a kernel's run of lines), each of at least about
// kMinBandPixels pixels, since handing over less work costs more than it saves, and no more
// than kMaxBands of them. No rows make no band.
constexpr int64_t kMinBandPixels = 8192;
constexpr int32_t kMaxBands = 64;
RowBandPlan PlanRowBands(int32_t first, int32_t count, int64_t pixelsPerRow, int32_t unit);

// Threads to share a piece of work: the calling thread alone unless the host asked for
// several workers and the machine has several processors; never more than it has.
uint32_t BandThreads(int32_t workerCount, uint32_t processorCount);

// Runs body(begin, end) for the rows of every band of `plan` on up to `threads` threads, the
// calling thread one of them, and returns when every band has run: S_OK, or the failure of a
// band that failed (the other bands still run). body must not throw.
template <typename Body>
HRESULT RunRowBands(CThreadPool& pool, uint32_t threads, const RowBandPlan& plan,
                    const Body& body) {
    struct Context {
        const RowBandPlan& plan;
        const Body& body;
        std::atomic<HRESULT> failure{S_OK};
    } context{plan, body};
    BandWork work(
        plan.bands,
        [](void* argument, int32_t band) {
            auto& c = *static_cast<Context*>(argument);
            const HRESULT hr = c.body(c.plan.Begin(band), c.plan.End(band));
            HRESULT none = S_OK;
            if (FAILED(hr)) c.failure.compare_exchange_strong(none, hr);
        },
        &context);
    pool.RunBands(work, threads);
    return context.failure.load();
}

// The usual way to share a call: one call over rows first .. first + count - 1 on one
// thread, as unshared work always ran, else RunRowBands over PlanRowBands of the rows.
template <typename Body>
HRESULT RunInRowBands(CThreadPool& pool, uint32_t threads, int32_t first, int32_t count,
                      int64_t pixelsPerRow, int32_t unit, const Body& body) {
    if (threads < 2) return body(first, first + count);
    return RunRowBands(pool, threads, PlanRowBands(first, count, pixelsPerRow, unit), body);
}
