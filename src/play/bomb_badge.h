#pragma once

#include <string>

namespace platform {
class Component;
class Node;
}  // namespace platform

namespace Norvane::Kestrune {

// The countdown badge of a bomb cell: a copy of the play screen's bomb badge, the cell's first
// child, whose own first child's text shows the moves left. In the last two moves the badge
// turns to its warning colours and the bomb throbs a few beats, so the danger is seen at once
// without keeping the screen animating for good.
class BombBadge {
  public:
    // Copies `badge` onto `cell` as its first child, placed at its anchor, showing `countdown`.
    static void attach(platform::Node& cell, const platform::Node& badge, int countdown);
    // Shows `counter` on the cell's badge, with the warning look when it is one of the last two.
    // Nothing when the cell carries no badge.
    static void show(platform::Node& cell, int counter);
    // Throbs the bomb cell a few times (the warning after a countdown step); the throb belongs
    // to `owner` and ends with it.
    static void pulse(platform::Component& owner, platform::Node& cell);
    // Destroys every child of the cell (its badge) and stops its throb.
    static void remove(platform::Component& owner, platform::Node& cell);
    static bool has(const platform::Node& cell);
    // The text the badge shows, or "" without one.
    static std::string text(const platform::Node& cell);
    // True when the badge shows its warning look.
    static bool warns(const platform::Node& cell);
};

}  // namespace Norvane::Kestrune
