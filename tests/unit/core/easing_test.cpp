/*
 * Checks the easing curves from several sides, because no single check pins a curve down. One
 * shared table pairs each curve with its name and drives the endpoint, continuity and name tests.
 * Separate lists of hand-worked values, extremes and mirrored pairs check the shapes in between.
 */
#include "platform/core/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

struct NamedEase {
    const char* name;
    Ease ease;
};

// Built once on first use and shared by the tests; the order of entries does not matter to them.
const std::vector<NamedEase>& allEases() {
    static const std::vector<NamedEase> eases = {
        {"linear", Ease::Linear},         {"inBack", Ease::InBack},
        {"outBack", Ease::OutBack},       {"inOutBack", Ease::InOutBack},
        {"outExpo", Ease::OutExpo},       {"inExpo", Ease::InExpo},
        {"inOutExpo", Ease::InOutExpo},   {"inQuad", Ease::InQuad},
        {"outQuad", Ease::OutQuad},       {"inOutQuad", Ease::InOutQuad},
        {"outCubic", Ease::OutCubic},     {"inOutSine", Ease::InOutSine},
        {"outElastic", Ease::OutElastic}, {"outBounce", Ease::OutBounce},
    };
    return eases;
}

TEST(Easing, TableCoversEveryCurve) {
    // The last enumerator's value + 1 is the number of curves; a new curve must join the table
    // so the endpoint and name checks below see it.
    EXPECT_EQ(allEases().size(), static_cast<size_t>(Ease::OutBounce) + 1);
}

// The comparison is exact because some formulas only come close: 1 - 2^(-10t) gives about 0.999 at
// t = 1, not 1. NaN fails every ordered comparison, so a clamp must catch it on purpose; it counts
// as 0 here.
TEST(Easing, EndpointsAreExactAndInputIsClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& e : allEases()) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(applyEase(e.ease, 0.0f), 0.0f);
        EXPECT_EQ(applyEase(e.ease, 1.0f), 1.0f);
        EXPECT_EQ(applyEase(e.ease, -0.25f), 0.0f);
        EXPECT_EQ(applyEase(e.ease, 1.5f), 1.0f);
        EXPECT_EQ(applyEase(e.ease, -inf), 0.0f);
        EXPECT_EQ(applyEase(e.ease, inf), 1.0f);
        EXPECT_EQ(applyEase(e.ease, nan), 0.0f);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The samples are picked to reach separate branches. The in-out back, expo and quad curves are
    // read on both sides of 0.5, and the four bounce rows each fall in a different arc. For
    // example, outBounce at 0.2 is 7.5625 * 0.04 = 0.3025, and outExpo at 0.1 is 1 - 2^-1 = 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.75f, 1.0996818f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::OutExpo, 0.1f, 0.5f},  // a timer bar loses half its width in the first tenth
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::InOutExpo, 0.25f, 1.0f / 64.0f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutElastic, 0.1f, 1.25f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) +
                     " t=" + std::to_string(c.t));
        EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(Easing, BackCurvesOvershootByAboutTenPercent) {
    struct Case {
        Ease ease;
        bool findMax;
        float extreme;
        float atT;
    };
    const Case cases[] = {
        {Ease::OutBack, true, 1.1000041f, 0.5801f},
        {Ease::InBack, false, -0.1000041f, 0.4199f},
        {Ease::InOutBack, true, 1.1001514f, 0.7594f},
        {Ease::InOutBack, false, -0.1001514f, 0.2406f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)));
        // The start value lies outside the range of these curves, so the first sample replaces it.
        float best = c.findMax ? -10.0f : 10.0f;
        float bestT = -1.0f;
        for (int i = 0; i <= 10000; ++i) {
            const float t = static_cast<float>(i) / 10000.0f;
            const float v = applyEase(c.ease, t);
            if (c.findMax ? v > best : v < best) {
                best = v;
                bestT = t;
            }
        }
        // The height is held tightly but its position loosely, because the curve is almost flat at
        // its peak and float rounding can shift the winning sample.
        EXPECT_NEAR(best, c.extreme, 1e-5f);
        EXPECT_NEAR(bestT, c.atT, 2e-3f);
    }
}

TEST(Easing, InAndOutCurvesMirrorEachOther) {
    struct Pair {
        Ease in;
        Ease out;
    };
    const Pair pairs[] = {{Ease::InBack, Ease::OutBack},
                          {Ease::InExpo, Ease::OutExpo},
                          {Ease::InQuad, Ease::OutQuad}};
    for (const auto& p : pairs) {
        SCOPED_TRACE("in " + std::to_string(static_cast<int>(p.in)));
        for (int i = 1; i < 100; ++i) {
            const float t = static_cast<float>(i) / 100.0f;
            // An out curve is its in curve turned by half a circle: in(t) = 1 - out(1 - t). For
            // quad at 0.5 that is 0.25 = 1 - 0.75.
            EXPECT_NEAR(applyEase(p.in, t), 1.0f - applyEase(p.out, 1.0f - t), 1e-5f) << t;
        }
    }
}

TEST(Easing, CurvesAreContinuousAndPlainOnesNeverGoBack) {
    // A jump between neighbouring samples betrays a wrong branch or an endpoint that does not
    // meet the curve; the curves without overshoot or bounce must also never decrease.
    for (const auto& e : allEases()) {
        SCOPED_TRACE(e.name);
        const bool monotonic = e.ease != Ease::InBack && e.ease != Ease::OutBack &&
                               e.ease != Ease::InOutBack && e.ease != Ease::OutElastic &&
                               e.ease != Ease::OutBounce;
        float previous = applyEase(e.ease, 0.0f);
        for (int i = 1; i <= 20000; ++i) {
            const float t = static_cast<float>(i) / 20000.0f;
            const float v = applyEase(e.ease, t);
            // Steps of 0.00005 keep honest changes far below 0.01, while the gap of about 0.001
            // where an expo curve meets its exact endpoint still passes. The assert stops at the
            // first jump instead of reporting thousands of samples.
            ASSERT_LT(std::fabs(v - previous), 0.01f) << "t=" << t;
            if (monotonic) {
                ASSERT_GE(v, previous - 1e-6f) << "t=" << t;  // float rounding aside
            }
            previous = v;
        }
    }
}

// Lookup is exact: case, spaces and underscores all count, and an unknown name gives no value
// rather than a fallback curve.
TEST(Easing, NamesRoundTrip) {
    for (const auto& e : allEases()) {
        SCOPED_TRACE(e.name);
        const auto parsed = easeFromName(e.name);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, e.ease);
    }
    for (const char* unknown : {"", "OutBack", "outback", "out_back", " linear", "linear ",
                                "easeOutBack", "inOutBounce"}) {
        EXPECT_FALSE(easeFromName(unknown).has_value()) << '"' << unknown << '"';
    }
}

}  // namespace
}  // namespace platform
