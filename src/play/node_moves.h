#pragma once

#include <string>

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// Moves `node` to the end of `newParent`'s children. With keepCanvasPosition its pivot stays
// where it is on screen; otherwise it keeps its anchored position. Returns the moved node, or
// nullptr when it has no parent to leave.
platform::Node* reparent(platform::Node& node, platform::Node& newParent, bool keepCanvasPosition);

// The first child of `parent` that is not about to be destroyed, or nullptr.
platform::Node* firstLiveChild(const platform::Node& parent);

// The first child with exactly this name that is not about to be destroyed, or nullptr.
platform::Node* liveChildNamed(const platform::Node& parent, const std::string& name);

}  // namespace Norvane::Kestrune
