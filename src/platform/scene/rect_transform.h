#pragma once

#include "platform/core/math.h"

namespace platform {

// Placement of a node inside its parent's rectangle (UI units, y up): anchors are fractions of
// the parent rect, the pivot a fraction of the node's own rect, and the anchored position the
// pivot's offset from the anchor reference point.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.f, 100.f};
    Vec2 scale{1.f, 1.f};
    float rotationDeg = 0.f;
    float z = 0.f;
};

}  // namespace platform
