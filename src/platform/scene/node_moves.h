#pragma once

#include <string>

namespace platform {

class Node;

// Moves `node` to the end of `newParent`'s children. With keepCanvasPosition its pivot stays
// where it is on screen; otherwise it keeps its anchored position. Returns the moved node, or
// nullptr when it has no parent to leave.
Node* reparent(Node& node, Node& newParent, bool keepCanvasPosition);

// The first child of `parent` that is not about to be destroyed, or nullptr.
Node* firstLiveChild(const Node& parent);

// The first child with exactly this name that is not about to be destroyed, or nullptr.
Node* liveChildNamed(const Node& parent, const std::string& name);

}  // namespace platform
