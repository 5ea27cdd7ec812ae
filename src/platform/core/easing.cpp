/*
 * Turns the elapsed fraction of a tween into an eased one, and curve names into enum values.
 * applyEase answers for everything outside the open interval (0, 1) and hands the rest to
 * easeInterior, so the formulas need not be exact at their ends. A new curve needs an enumerator,
 * a case in the switch and an entry in the name table.
 */
#include "platform/core/easing.h"

#include <array>
#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness that meet at height 1. The first climbs from 0; the others are
// shifted to their own centre and dip to 0.75, 0.9375 and 0.984375.
float outBounce(float t) {
    // This is kSpan squared, so the first arc is (2.75 * t) squared and reaches 1 at t = 1 / 2.75.
    // Changing one constant alone would make the curve jump at the joins.
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kScale * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

// Interior of each curve; the endpoints are pinned by applyEase.
float easeInterior(Ease ease, float t) {
    constexpr float c1 = kBackOvershoot;
    // One more than c1, so that c3 - c1 = 1 and the back curves span exactly 0 to 1.
    constexpr float c3 = c1 + 1.0f;
    // The in-out back curve overshoots by the same ~10% on each half.
    constexpr float c2 = c1 * 1.525f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                // Each half runs on its own stretched u. At t = 0.5 this half gives 1 / 2 and the
                // other, with u = -1, gives (-1 + 2) / 2, so they join at 0.5.
                const float u = 2.0f * t;
                return u * u * ((c2 + 1.0f) * u - c2) / 2.0f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
        }
        case Ease::OutExpo:
            // At t = 1 this formula would give 1 - 1/1024, about 0.999, which is why the end has
            // to be pinned.
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::InOutExpo:
            if (t < 0.5f) return std::exp2(20.0f * t - 10.0f) / 2.0f;
            return (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad: {
            const float u = 1.0f - t;
            return 1.0f - u * u;
        }
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            const float u = -2.0f * t + 2.0f;
            return 1.0f - u * u / 2.0f;
        }
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::OutElastic: {
            // Makes one swing last 0.3 of the tween. The 0.75 shift is a quarter swing, so the
            // sine starts at -1 and the curve at 0.
            constexpr float c4 = 2.0f * kPi / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c4) + 1.0f;
        }
        case Ease::OutBounce:
            return outBounce(t);
    }
    return t;  // not reached: every enumerator is handled above
}

constexpr std::array<std::pair<std::string_view, Ease>, 14> kNames = {{
    {"linear", Ease::Linear},
    {"inBack", Ease::InBack},
    {"outBack", Ease::OutBack},
    {"inOutBack", Ease::InOutBack},
    {"outExpo", Ease::OutExpo},
    {"inExpo", Ease::InExpo},
    {"inOutExpo", Ease::InOutExpo},
    {"inQuad", Ease::InQuad},
    {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},
    {"outCubic", Ease::OutCubic},
    {"inOutSine", Ease::InOutSine},
    {"outElastic", Ease::OutElastic},
    {"outBounce", Ease::OutBounce},
}};

}  // namespace

float applyEase(Ease ease, float t) {
    // Pinning the ends (and sending NaN to the start) keeps float error in the curves from
    // leaving a tween a hair short of its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return easeInterior(ease, t);
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (const auto& [entryName, ease] : kNames) {
        if (entryName == name) return ease;
    }
    return std::nullopt;
}

}  // namespace platform
