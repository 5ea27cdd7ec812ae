#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Easing curves for tweens: each maps the elapsed fraction of an animation (0..1) to the
// fraction of the change to apply. Back and elastic curves leave 0..1 on purpose.
enum class Ease {
    Linear,
    InBack,
    OutBack,
    InOutBack,
    OutExpo,
    InExpo,
    InOutExpo,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    InOutSine,
    OutElastic,
    OutBounce
};

// How far the back curves overshoot: about 10% past the end (or before the start).
inline constexpr float kBackOvershoot = 1.70158f;

// The eased fraction at t, with t clamped to [0, 1] (NaN counts as 0). Every curve returns
// exactly 0 at t = 0 and exactly 1 at t = 1, so a tween always lands on its target.
float applyEase(Ease ease, float t);

// The curve with the given camelCase name ("linear", "outBack", "inOutExpo", ...), or
// nothing for a name we do not know. Names are case-sensitive.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace platform
