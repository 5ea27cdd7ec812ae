#pragma once

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// Hooks through which screens open and close with their transition animation.
struct ExtentionMethods {
    // Starts the opening animation of a freshly spawned screen; true when it has one.
    static bool OnWindowLoad(platform::Node& window);
    // Starts the closing animation; true when the screen then destroys itself, false when the
    // caller must destroy it at once.
    static bool OnWindowRemove(platform::Node& window);
};

}  // namespace Norvane::Kestrune
