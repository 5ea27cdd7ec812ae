#pragma once

#include <memory>

namespace platform {

class Node;

// A copy of a small UI node tree made of images and texts (a badge, a marker): names, active
// flags, placement, and the Image and Text components with their looks. Other components are
// not copied; each one skipped is logged.
std::unique_ptr<Node> copyUiTree(const Node& source);

}  // namespace platform
