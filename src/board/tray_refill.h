#pragma once

#include <array>
#include <vector>

namespace Norvane::Kestrune {

inline constexpr int kTraySlots = 3;

// When the tray gets new pieces: only once all three are used, or after every use.
enum class UpcomingBlockFillMode { AddNewOnAllEmpty = 0, AddNewOnAnyUse = 1 };

// A piece moving from one slot to another (applied in order; each takes effect at once).
struct SlotMove {
    int from = 0;
    int to = 0;
    bool operator==(const SlotMove&) const = default;
};

// What a refill does to the tray: moves first, then new pieces for the listed slots. With
// slideWholeTray the tray slides in as a whole; otherwise each new piece slides in alone.
struct RefillPlan {
    std::vector<SlotMove> moves;
    std::vector<int> fillSlots;
    bool slideWholeTray = false;
};

// The refill for a tray whose slots hold pieces where `occupied` is true.
RefillPlan planRefill(UpcomingBlockFillMode mode, const std::array<bool, kTraySlots>& occupied);

}  // namespace Norvane::Kestrune
