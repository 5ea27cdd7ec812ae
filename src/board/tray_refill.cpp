#include "board/tray_refill.h"

namespace Norvane::Kestrune {

RefillPlan planRefill(UpcomingBlockFillMode mode, const std::array<bool, kTraySlots>& occupied) {
    int held = 0;
    for (bool o : occupied) held += o ? 1 : 0;
    RefillPlan plan;
    if (held == 0) {
        plan.fillSlots = {0, 1, 2};
        plan.slideWholeTray = true;
        return plan;
    }
    if (mode != UpcomingBlockFillMode::AddNewOnAnyUse || held != 2) return plan;
    // One piece has just left: the others close up to the left and slot 2 gets the new one.
    if (!occupied[0]) {
        plan.moves = {{1, 0}, {2, 1}};
    } else if (!occupied[1]) {
        plan.moves = {{2, 1}};
    }
    plan.fillSlots = {2};
    return plan;
}

}  // namespace Norvane::Kestrune
