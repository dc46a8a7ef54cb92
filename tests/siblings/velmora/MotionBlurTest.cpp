// The motion blur smears a picture along its last frame interval's movement: the mass of a
// moving picture stays, its centre of mass lies halfway along the movement, and every byte
// is near the plain average of the N moved, scaled and turned images, worked out here in
// doubles from the definition of the samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "base/SourceRecords.h"
#include "siblings/velmora/LoadedVelmora.h"
#include "siblings/velmora/TestPicture.h"

// The engine hands its own vector record to the module as it is.
static_assert(sizeof(VelmoraMotionVector) == sizeof(MotionBlurVectorRecord));
static_assert(offsetof(VelmoraMotionVector, Strength) ==
              offsetof(MotionBlurVectorRecord, Strength));
static_assert(offsetof(VelmoraMotionVector, FrameSamples) ==
              offsetof(MotionBlurVectorRecord, FrameSamples));
static_assert(offsetof(VelmoraMotionVector, Dx) == offsetof(MotionBlurVectorRecord, Dx));
static_assert(offsetof(VelmoraMotionVector, Dy) == offsetof(MotionBlurVectorRecord, Dy));
static_assert(offsetof(VelmoraMotionVector, WidthRatio) ==
              offsetof(MotionBlurVectorRecord, WidthRatio));
static_assert(offsetof(VelmoraMotionVector, HeightRatio) ==
              offsetof(MotionBlurVectorRecord, HeightRatio));
static_assert(offsetof(VelmoraMotionVector, DegreeDelta) ==
              offsetof(MotionBlurVectorRecord, DegreeDelta));

namespace {

constexpr double kPi = 3.14159265358979323846;

VelmoraMotionVector Moved(float dx, float dy, int32_t samples = 16) {
    return {1.f, samples, dx, dy, 1.f, 1.f, 0.f};
}

// An opaque side x side square of one colour, its rows padded so that the pitch matters.
TestPicture Square(int32_t side) {
    TestPicture p(side, side, 8);
    p.Fill(0xFFC86432u);
    return p;
}

// The blurred image and where it lies.
struct Blurred {
    TestPicture pixels{1, 1};
    int32_t offsetX = 0, offsetY = 0;
};

// One pixel of the plain average: alpha 0..255 and colour 0..255.
struct Mean {
    double alpha;
    double colour[3];
};

// The average of the N samples at the centre of blurred pixel (x, y), from the definition:
// sample k at s = 1 - S (N - 1 - k) / (N - 1) is the picture moved by -(1 - s) (Dx, Dy),
// scaled about its centre by s + (1 - s) / ratio and turned by -(1 - s) DegreeDelta, sampled
// bilinearly with transparent surround, premultiplied.
Mean ReferenceMean(const TestPicture& src, const VelmoraMotionVector& v, double px, double py) {
    const int32_t n = std::clamp(v.FrameSamples, 1, 64);
    const double strength = std::clamp(double(v.Strength), 0.0, 1.0);
    const double cx = src.width / 2.0, cy = src.height / 2.0;
    double alpha = 0, colour[3] = {0, 0, 0};
    for (int32_t k = 0; k < n; ++k) {
        const double s = n == 1 ? 1.0 : 1.0 - strength * (n - 1 - k) / (n - 1);
        const double angle = -(1 - s) * v.DegreeDelta * kPi / 180;
        const double kx = s + (1 - s) / v.WidthRatio, ky = s + (1 - s) / v.HeightRatio;
        // Undo the shift, the turn and the scale, in that order.
        const double dx = px - cx + (1 - s) * v.Dx, dy = py - cy + (1 - s) * v.Dy;
        const double u = (std::cos(angle) * dx + std::sin(angle) * dy) / kx;
        const double w = (-std::sin(angle) * dx + std::cos(angle) * dy) / ky;
        const double qx = cx + u - 0.5, qy = cy + w - 0.5;
        const double left = std::floor(qx), top = std::floor(qy);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const auto col = int32_t(left) + i, row = int32_t(top) + j;
                if (col < 0 || row < 0 || col >= src.width || row >= src.height) continue;
                const double weight =
                    (i ? qx - left : 1 - (qx - left)) * (j ? qy - top : 1 - (qy - top));
                const BYTE* p = src.at(col, row);
                alpha += weight * p[3];
                for (int c = 0; c < 3; ++c) colour[c] += weight * p[3] * p[c];
            }
    }
    Mean m{alpha / n, {0, 0, 0}};
    for (int c = 0; c < 3; ++c) m.colour[c] = alpha > 0 ? colour[c] / alpha : 0;
    return m;
}

class MotionBlurTest : public VelmoraTest {
protected:
    // Bounds, then the draw into a destination of that size with padded rows.
    Blurred Blur(TestPicture& src, const VelmoraMotionVector& v) {
        VelmoraImage from = ImageOf(src), to{};
        Blurred out;
        EXPECT_EQ(velmora().GetMotionBlurBounds(&from, &to, &v, &out.offsetX, &out.offsetY), S_OK);
        if (to.Width <= 0 || to.Height <= 0) return out;
        out.pixels = TestPicture(to.Width, to.Height, 12);
        VelmoraImage into = ImageOf(out.pixels);
        EXPECT_EQ(velmora().DrawMotionBlur(&from, &into, &v), S_OK);
        return out;
    }
};

// Alpha mass and its centre, in picture coordinates.
struct Mass {
    double total, x, y;
};

Mass MassOf(const Blurred& b) {
    Mass m{0, 0, 0};
    for (int32_t y = 0; y < b.pixels.height; ++y)
        for (int32_t x = 0; x < b.pixels.width; ++x) {
            const double a = b.pixels.at(x, y)[3];
            m.total += a;
            m.x += a * (x + b.offsetX + 0.5);
            m.y += a * (y + b.offsetY + 0.5);
        }
    m.x /= m.total;
    m.y /= m.total;
    return m;
}

// Every byte within `tolerance` of the plain average; colour only where the pixel holds
// alpha enough to carry one; the row padding untouched.
void ExpectNearReference(const TestPicture& src, const VelmoraMotionVector& v, const Blurred& b,
                         double tolerance) {
    int32_t misses = 0;
    for (int32_t y = 0; y < b.pixels.height; ++y) {
        for (int32_t x = 0; x < b.pixels.width; ++x) {
            const Mean m = ReferenceMean(src, v, x + b.offsetX + 0.5, y + b.offsetY + 0.5);
            const BYTE* p = b.pixels.at(x, y);
            bool near = std::fabs(p[3] - m.alpha) <= tolerance;
            if (p[3] >= 16 && m.alpha >= 16)
                for (int c = 0; c < 3; ++c)
                    near = near && std::fabs(p[c] - m.colour[c]) <= tolerance;
            if (!near && ++misses <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << ": " << int(p[0]) << " " << int(p[1])
                              << " " << int(p[2]) << " " << int(p[3]) << ", expected alpha "
                              << m.alpha << " colour " << m.colour[0] << " " << m.colour[1] << " "
                              << m.colour[2];
        }
        for (int32_t i = b.pixels.width * 4; i < b.pixels.pitch; ++i)
            ASSERT_EQ(b.pixels.bytes[size_t(y) * b.pixels.pitch + i], TestPicture::kRowPadding);
    }
    EXPECT_EQ(misses, 0);
}

TEST_F(MotionBlurTest, ASquareMovedAlongXSmearsHalfwayBack) {
    TestPicture src = Square(40);
    const VelmoraMotionVector v = Moved(20, 0);
    const Blurred b = Blur(src, v);
    EXPECT_EQ(b.pixels.width, 60);
    EXPECT_EQ(b.pixels.height, 40);
    EXPECT_EQ(b.offsetX, -20);
    EXPECT_EQ(b.offsetY, 0);
    const Mass m = MassOf(b);
    EXPECT_NEAR(m.total, 40 * 40 * 255.0, 40 * 40 * 255.0 * 0.01);
    EXPECT_NEAR(m.x, 20 - 10, 0.2);
    EXPECT_NEAR(m.y, 20, 0.2);
    ExpectNearReference(src, v, b, 255.0 / 16);
}

// The translation in every direction, at any length and number of samples, stays within
// 255 / N of the average of its N samples (off the axes too, where it mixes two rows as its
// line passes between them), and its box is the picture's over all of them.
TEST_F(MotionBlurTest, TranslationsStayNearTheAverageOfTheirSamples) {
    struct Row {
        float dx, dy, strength;
        int32_t samples;
        int32_t left, top, width, height;
    };
    const Row rows[] = {
        {20, 0, 1, 16, -20, 0, 60, 40},     {-20, 0, 1, 16, 0, 0, 60, 40},
        {0, 15.5f, 1, 16, 0, -16, 40, 56},  {0, -7.25f, 1, 32, 0, 0, 40, 48},
        {20, 0, 0.5f, 16, -10, 0, 50, 40},  {0.5f, 0, 1, 8, -1, 0, 41, 40},
        {110, 0, 1, 64, -110, 0, 150, 40},  {16, -9, 1, 16, -16, 0, 56, 49},
        {-5.5f, 11, 1, 16, 0, -11, 46, 51},
    };
    for (const Row& r : rows) {
        TestPicture src = Square(40);
        const VelmoraMotionVector v{r.strength, r.samples, r.dx, r.dy, 1.f, 1.f, 0.f};
        const Blurred b = Blur(src, v);
        SCOPED_TRACE(testing::Message() << r.dx << ", " << r.dy << " x " << r.strength);
        EXPECT_EQ(b.offsetX, r.left);
        EXPECT_EQ(b.offsetY, r.top);
        EXPECT_EQ(b.pixels.width, r.width);
        EXPECT_EQ(b.pixels.height, r.height);
        const Mass m = MassOf(b);
        EXPECT_NEAR(m.total, 40 * 40 * 255.0, 40 * 40 * 255.0 * 0.01);
        EXPECT_NEAR(m.x, 20 - r.strength * r.dx / 2, 0.2);
        EXPECT_NEAR(m.y, 20 - r.strength * r.dy / 2, 0.2);
        ExpectNearReference(src, v, b, 255.0 / r.samples);
    }
}

TEST_F(MotionBlurTest, TurnsAndSizeChangesAverageTheirSamples) {
    struct Row {
        float dx, dy, widthRatio, heightRatio, degrees;
        bool keepsMass;  // every sample has the picture's size
    };
    const Row rows[] = {
        {0, 0, 1, 1, 90, true},    {0, 0, 1, 1, -30, true},       {10, -5, 1, 1, 45, true},
        {0, 0, 2, 2, 0, false},    {0, 0, 0.5f, 1, 0, false},     {6, 3, 1.25f, 0.8f, 20, false},
        {0, 0, 1024, 1, 0, false}, {-10, 0, 1, 1024, 180, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.degrees << " deg, ratios " << r.widthRatio << " " << r.heightRatio);
        TestPicture src = Square(40);
        const VelmoraMotionVector v{1.f, 16, r.dx, r.dy, r.widthRatio, r.heightRatio, r.degrees};
        const Blurred b = Blur(src, v);
        const Mass m = MassOf(b);
        if (r.keepsMass) {
            EXPECT_NEAR(m.total, 40 * 40 * 255.0, 40 * 40 * 255.0 * 0.01);
            EXPECT_NEAR(m.x, 20 - r.dx / 2, 0.2);
            EXPECT_NEAR(m.y, 20 - r.dy / 2, 0.2);
        }
        ExpectNearReference(src, v, b, 3);
    }
}

// Colour is weighted by alpha: the transparent black around a white picture never greys
// its smeared edges, whichever road the movement takes.
TEST_F(MotionBlurTest, ATransparentSurroundNeverDarkensTheSmear) {
    const VelmoraMotionVector rows[] = {
        {1, 16, 12, 0, 1, 1, 0},  {1, 16, -7.5f, 9.25f, 1, 1, 0}, {1, 16, 0, 0, 1, 1, 60},
        {1, 8, 5, 5, 1.5f, 1, 0}, {0.6f, 64, 0.4f, 0, 1, 1, 0},
    };
    TestPicture src(30, 20);
    for (int32_t y = 0; y < src.height; ++y)
        for (int32_t x = 0; x < src.width; ++x) {
            const bool ring = x < 3 || y < 3 || x >= 27 || y >= 17;
            src.SetPixel(x, y, ring ? 0u : uint32_t(100 + 5 * x) << 24 | 0xFFFFFFu);
        }
    for (const VelmoraMotionVector& v : rows) {
        const Blurred b = Blur(src, v);
        int32_t soft = 0;
        for (int32_t y = 0; y < b.pixels.height; ++y)
            for (int32_t x = 0; x < b.pixels.width; ++x) {
                const BYTE* p = b.pixels.at(x, y);
                if (p[3] == 0) continue;
                soft += p[3] < 100;
                for (int c = 0; c < 3; ++c)
                    ASSERT_GE(p[c], 254) << x << ", " << y << " moved " << v.Dx << ", " << v.Dy;
            }
        EXPECT_GT(soft, 0) << "the smear leaves soft edges";
    }
}

// A picture of smooth colours and alphas keeps near the average of its samples too, wide
// ones included (their translations are drawn in strips of columns). Off the axes the
// translation mixes two rows where its line passes between them, which along a long hard
// edge moves a byte by up to a twentieth of the edge's step more.
TEST_F(MotionBlurTest, ASoftColourfulPictureKeepsNearTheAverage) {
    struct Row {
        int32_t w, h;
        VelmoraMotionVector vector;
        double tolerance;
    };
    const Row rows[] = {
        {36, 28, {1, 16, 14, 0, 1, 1, 0}, 255.0 / 16},
        {36, 28, {1, 32, -6, 11, 1, 1, 0}, 255.0 / 32},
        {36, 28, {1, 16, 4, -2, 1.2f, 0.9f, 25}, 3},
        {600, 48, {1, 16, 45, -17, 1, 1, 0}, 255.0 / 16 + 255.0 / 20},
        {600, 48, {1, 16, -90, 30, 1, 1, 0}, 255.0 / 16 + 255.0 / 20},
        {14, 520, {1, 16, -3, 70, 1, 1, 0}, 255.0 / 16 + 255.0 / 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << r.w << "x" << r.h << " moved " << r.vector.Dx << ", " << r.vector.Dy);
        TestPicture src(r.w, r.h, 12);
        for (int32_t y = 0; y < src.height; ++y)
            for (int32_t x = 0; x < src.width; ++x) {
                const double u = double(x) / r.w, v = double(y) / r.h;
                src.SetPixel(x, y,
                             uint32_t(40 + 210 * u) << 24 | uint32_t(250 * u) << 16 |
                                 uint32_t(250 * v) << 8 | uint32_t(250 - 150 * u - 100 * v));
            }
        ExpectNearReference(src, r.vector, Blur(src, r.vector), r.tolerance);
    }
}

// With nothing moving, no smeared share or one sample, the picture comes back as it is.
TEST_F(MotionBlurTest, NoMovementGivesThePictureBack) {
    const VelmoraMotionVector rows[] = {
        {1.f, 16, 0, 0, 1, 1, 0},
        {0.f, 16, 25, -5, 1.5f, 1, 30},
        {1.f, 1, 25, -5, 1.5f, 1, 30},
        {-2.f, 16, 25, 0, 1, 1, 0},
    };
    TestPicture src(23, 17, 4);
    for (int32_t y = 0; y < src.height; ++y)
        for (int32_t x = 0; x < src.width; ++x)
            src.SetPixel(x, y,
                         uint32_t(1 + (x * 37 + y * 11) % 255) << 24 |
                             uint32_t(x * 11 % 256) << 16 | uint32_t(y * 15) << 8 |
                             uint32_t((x + y) * 5));
    for (const VelmoraMotionVector& v : rows) {
        const Blurred b = Blur(src, v);
        ASSERT_EQ(b.pixels.width, src.width);
        ASSERT_EQ(b.pixels.height, src.height);
        EXPECT_EQ(b.offsetX, 0);
        EXPECT_EQ(b.offsetY, 0);
        for (int32_t y = 0; y < src.height; ++y)
            for (int32_t x = 0; x < src.width; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_NEAR(b.pixels.at(x, y)[c], src.at(x, y)[c], 1) << x << ", " << y;
    }
}

TEST_F(MotionBlurTest, BoundsRefuseVectorsBeyondReach) {
    constexpr float kNan = NAN, kInf = INFINITY;
    const VelmoraMotionVector rows[] = {
        {1, 16, 1e9f, 0, 1, 1, 0},  {1, 16, 0, -1e9f, 1, 1, 0}, {1, 16, 161, 0, 1, 1, 0},
        {kNan, 16, 5, 0, 1, 1, 0},  {1, 16, kNan, 0, 1, 1, 0},  {1, 16, 0, kNan, 1, 1, 0},
        {1, 16, 5, 0, kNan, 1, 0},  {1, 16, 5, 0, 1, kNan, 0},  {1, 16, 5, 0, 1, 1, kNan},
        {1, 16, kInf, 0, 1, 1, 0},  {1, 16, 0, 0, 0, 1, 0},     {1, 16, 0, 0, 1, -1, 0},
        {1, 16, 0, 0, 1e-4f, 1, 0}, {1, 16, 0, 0, 1, 0.2f, 0},
    };
    TestPicture src = Square(40);
    VelmoraImage from = ImageOf(src);
    for (const VelmoraMotionVector& v : rows) {
        VelmoraImage to{};
        to.Width = to.Height = 7;
        int32_t ox = 3, oy = 4;
        EXPECT_EQ(velmora().GetMotionBlurBounds(&from, &to, &v, &ox, &oy), E_INVALIDARG)
            << v.Dx << " " << v.Dy << " " << v.WidthRatio << " " << v.HeightRatio;
        EXPECT_EQ(to.Width, 0);
        EXPECT_EQ(to.Height, 0);
        TestPicture dst(60, 40);
        VelmoraImage into = ImageOf(dst);
        EXPECT_EQ(velmora().DrawMotionBlur(&from, &into, &v), E_INVALIDARG);
        EXPECT_EQ(dst.bytes, TestPicture(60, 40).bytes);
    }
}

TEST_F(MotionBlurTest, BadImagesAndPointersAreRefused) {
    TestPicture src = Square(40), dst(60, 40);
    const VelmoraMotionVector v = Moved(20, 0);
    const auto withSource = [&](auto change) {
        VelmoraImage image = ImageOf(src);
        change(image);
        return image;
    };
    const VelmoraImage sources[] = {
        withSource([](VelmoraImage& i) { i.Pixels = nullptr; }),
        withSource([](VelmoraImage& i) { i.Width = 0; }),
        withSource([](VelmoraImage& i) { i.Height = -1; }),
        withSource([](VelmoraImage& i) { i.Pitch = 4 * 40 - 1; }),
        withSource([](VelmoraImage& i) { i.BytesPerPixel = 3; }),
    };
    int32_t ox = 0, oy = 0;
    for (const VelmoraImage& from : sources) {
        VelmoraImage to{}, into = ImageOf(dst);
        EXPECT_EQ(velmora().GetMotionBlurBounds(&from, &to, &v, &ox, &oy), E_INVALIDARG);
        EXPECT_EQ(velmora().DrawMotionBlur(&from, &into, &v), E_INVALIDARG);
    }
    VelmoraImage from = ImageOf(src), to{};
    EXPECT_EQ(velmora().GetMotionBlurBounds(nullptr, &to, &v, &ox, &oy), E_INVALIDARG);
    EXPECT_EQ(velmora().GetMotionBlurBounds(&from, nullptr, &v, &ox, &oy), E_INVALIDARG);
    EXPECT_EQ(velmora().GetMotionBlurBounds(&from, &to, nullptr, &ox, &oy), E_INVALIDARG);
    EXPECT_EQ(velmora().GetMotionBlurBounds(&from, &to, &v, nullptr, &oy), E_INVALIDARG);
    EXPECT_EQ(velmora().GetMotionBlurBounds(&from, &to, &v, &ox, nullptr), E_INVALIDARG);

    // A destination of another size than the bounds give, or sharing bytes with the picture.
    TestPicture roomy(61, 41);
    const TestPicture untouched = roomy;
    for (const auto& [w, h] : {std::pair{59, 40}, std::pair{60, 41}, std::pair{40, 40}}) {
        VelmoraImage into = ImageOf(roomy);
        into.Width = w, into.Height = h;
        EXPECT_EQ(velmora().DrawMotionBlur(&from, &into, &v), E_INVALIDARG) << w << "x" << h;
    }
    EXPECT_EQ(roomy.bytes, untouched.bytes);
    EXPECT_EQ(velmora().DrawMotionBlur(&from, nullptr, &v), E_INVALIDARG);
    EXPECT_EQ(velmora().DrawMotionBlur(&from, &from, &v), E_INVALIDARG);
    std::vector<BYTE> shared(size_t(60) * 40 * 4);
    VelmoraImage inner{}, outer{};
    inner.Pixels = shared.data();
    inner.Width = 40, inner.Height = 40, inner.Pitch = 60 * 4, inner.BytesPerPixel = 4;
    outer = inner;
    outer.Width = 60;
    EXPECT_EQ(velmora().DrawMotionBlur(&inner, &outer, &v), E_INVALIDARG);
}

}  // namespace
