#pragma once

#include <memory>

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// A copy of a small UI node tree made of images and texts (a badge, a marker): names, active
// flags, placement, and the Image and Text components with their looks. Other components are
// not copied; each one skipped is logged.
std::unique_ptr<platform::Node> copyUiTree(const platform::Node& source);

}  // namespace Norvane::Kestrune
