/*
 * Checks which tray slots are refilled after a piece is used, under both fill modes. The plan
 * lists the moves of remaining pieces, the slots to fill, and whether the whole tray slides in.
 */
#include "board/tray_refill.h"

#include <gtest/gtest.h>

namespace Norvane::Kestrune {
namespace {

TEST(TrayRefill, BothPolicies) {
    using M = UpcomingBlockFillMode;
    struct Case {
        M mode;
        std::array<bool, 3> occupied;
        std::vector<SlotMove> moves;
        std::vector<int> fill;
        bool wholeTray;
    };
    const Case cases[] = {
        {M::AddNewOnAllEmpty, {false, false, false}, {}, {0, 1, 2}, true},
        {M::AddNewOnAllEmpty, {false, true, true}, {}, {}, false},
        {M::AddNewOnAllEmpty, {false, false, true}, {}, {}, false},
        {M::AddNewOnAnyUse, {false, false, false}, {}, {0, 1, 2}, true},
        {M::AddNewOnAnyUse, {false, true, true}, {{1, 0}, {2, 1}}, {2}, false},
        {M::AddNewOnAnyUse, {true, false, true}, {{2, 1}}, {2}, false},
        {M::AddNewOnAnyUse, {true, true, false}, {}, {2}, false},
        {M::AddNewOnAnyUse, {true, false, false}, {}, {}, false},
        {M::AddNewOnAnyUse, {true, true, true}, {}, {}, false},
    };
    // A move reads as from, to. With slot 0 empty, piece 1 goes to 0 before piece 2 goes to 1, so
    // each target is free when its piece arrives, and slot 2 is left to fill.
    for (const Case& c : cases) {
        const RefillPlan plan = planRefill(c.mode, c.occupied);
        const std::string what =
            std::string(c.mode == M::AddNewOnAnyUse ? "any use " : "all empty ") +
            (c.occupied[0] ? "#" : ".") + (c.occupied[1] ? "#" : ".") + (c.occupied[2] ? "#" : ".");
        EXPECT_EQ(plan.moves, c.moves) << what;
        EXPECT_EQ(plan.fillSlots, c.fill) << what;
        EXPECT_EQ(plan.slideWholeTray, c.wholeTray) << what;
    }
}

}  // namespace
}  // namespace Norvane::Kestrune
