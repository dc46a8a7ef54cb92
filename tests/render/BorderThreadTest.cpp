// The one border cache of the process under several threads: borders of several widths and
// the centred band (whose work images are shared) drawn while other threads clear the cache,
// each mask the same as when it is drawn alone; and one drawing's rows shared among the
// workers of a pool, the same mask whatever their number. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "VOM_Picture.h"
#include "base/CThreadPool.h"
#include "render/layers/CBorder.h"
#include "support/EngineHandle.h"

namespace {

constexpr int kRounds = 40;

// A 40 x 30 picture: an opaque disc with a soft rim, so every band has work to do.
std::vector<BYTE> DiscPicture() {
    std::vector<BYTE> bytes(40 * 30 * 4, 0x33);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const int d2 = (x - 20) * (x - 20) + (y - 15) * (y - 15);
            bytes[size_t(y * 40 + x) * 4 + 3] = d2 < 100 ? 255 : d2 < 144 ? 128 : 0;
        }
    return bytes;
}

struct Drawing {
    int32_t type;
    int32_t radius;
};

std::vector<BYTE> Draw(CBorder& border, const std::vector<BYTE>& picture, Drawing d) {
    const int32_t w = 40 + 2 * d.radius, h = 30 + 2 * d.radius;
    std::vector<BYTE> mask(size_t(w) * h, 0x5C);
    const auto r = static_cast<float>(d.radius);
    const HRESULT hr =
        border.DrawBorder(d.type, {picture.data(), 40, 30, 160}, {mask.data(), w, h, w}, r, r);
    EXPECT_EQ(hr, S_OK);
    return mask;
}

// Draws kRounds times on the module's cache; returns how many masks differ from serial.
int Mismatches(const std::vector<BYTE>& picture, Drawing d, const std::vector<BYTE>& serial) {
    int mismatches = 0;
    for (int round = 0; round < kRounds; ++round)
        if (Draw(GlobalBorder, picture, d) != serial) ++mismatches;
    return mismatches;
}

TEST(BorderThreadTest, WidthsOnThreeThreadsWhileAFourthClears) {
    const std::vector<BYTE> picture = DiscPicture();
    const Drawing drawings[3] = {{1, 2}, {0, 5}, {2, 9}};
    std::vector<BYTE> serial[3];
    for (int i = 0; i < 3; ++i) serial[i] = Draw(GlobalBorder, picture, drawings[i]);

    std::atomic<int> running{3};
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 3; ++i)
        threads.emplace_back([&, i] {
            mismatches += Mismatches(picture, drawings[i], serial[i]);
            --running;
        });
    threads.emplace_back([&] {
        while (running > 0) EXPECT_EQ(GlobalBorder.ClearCache(), S_OK);
    });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(GlobalBorder.ClearCache(), S_OK);
    EXPECT_EQ(GlobalBorder.KernelCount(), 0u);
}

TEST(BorderThreadTest, TwoEnginesReleaseBuffersWhileAThirdDrawsTheCentredBand) {
    const std::vector<BYTE> picture = DiscPicture();
    const Drawing centred{2, 4};
    const std::vector<BYTE> serial = Draw(GlobalBorder, picture, centred);
    EngineHandle first, second;

    std::atomic<bool> drawing{true};
    std::atomic<int> mismatches{0};
    std::thread drawer([&] {
        mismatches += Mismatches(picture, centred, serial);
        drawing = false;
    });
    const auto release = [&](const EngineHandle& engine) {
        while (drawing) EXPECT_EQ(engine->ReleaseBuffers(), S_OK);
    };
    std::thread a(release, std::cref(first)), b(release, std::cref(second));
    drawer.join();
    a.join();
    b.join();
    EXPECT_EQ(mismatches, 0);
}

TEST(BorderThreadTest, TheCentredBandOnTwoThreadsGivesTheSerialMasks) {
    const std::vector<BYTE> picture = DiscPicture();
    const Drawing drawings[2] = {{2, 3}, {2, 6}};
    std::vector<BYTE> serial[2];
    for (int i = 0; i < 2; ++i) serial[i] = Draw(GlobalBorder, picture, drawings[i]);
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] { mismatches += Mismatches(picture, drawings[i], serial[i]); });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(mismatches, 0);
}

// A 300 x 200 picture whose outline has edges of every kind: an opaque disc with a soft
// rim, a transparent hole in it and a translucent strip across it.
std::vector<BYTE> HolePicture() {
    std::vector<BYTE> bytes(300 * 200 * 4, 0x77);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const int d2 = (x - 150) * (x - 150) + (y - 100) * (y - 100);
            const int hole = (x - 120) * (x - 120) + (y - 90) * (y - 90);
            BYTE alpha = d2 < 90 * 90 ? 255 : d2 < 96 * 96 ? 100 : 0;
            if (hole < 15 * 15) alpha = 0;
            if (alpha && y >= 140 && y < 150) alpha = 60;
            bytes[size_t(y * 300 + x) * 4 + 3] = alpha;
        }
    return bytes;
}

std::vector<BYTE> DrawShared(const std::vector<BYTE>& picture, Drawing d,
                             const OutlineThreads& threads) {
    const int32_t w = 300 + 2 * d.radius, h = 200 + 2 * d.radius;
    std::vector<BYTE> mask(size_t(w) * h, 0x5C);
    const auto r = static_cast<float>(d.radius);
    EXPECT_EQ(GlobalBorder.DrawBorder(d.type, {picture.data(), 300, 200, 1200},
                                      {mask.data(), w, h, w}, r, r, threads),
              S_OK);
    return mask;
}

TEST(BorderThreadTest, RowsSharedAmongWorkersGiveTheMaskOfTheCallingThreadAlone) {
    const std::vector<BYTE> picture = HolePicture();
    CThreadPool pool;
    for (const Drawing d : {Drawing{0, 4}, Drawing{1, 4}, Drawing{1, 9}, Drawing{2, 6}}) {
        const std::vector<BYTE> alone = DrawShared(picture, d, {});
        for (const uint32_t threads : {2u, 4u, 7u})
            EXPECT_EQ(DrawShared(picture, d, {&pool, threads}), alone)
                << "type " << d.type << ", radius " << d.radius << ", " << threads << " threads";
    }
}

}  // namespace
