#include "localization/singleton.h"

#include <algorithm>

namespace VantorEngine {
namespace {

std::vector<platform::Handle<platform::Node>>& keptRoots() {
    static std::vector<platform::Handle<platform::Node>> roots;
    return roots;
}

}  // namespace

platform::Node& TopLevelNode(platform::Node& node) {
    platform::Node* n = &node;
    while (n->parent() && n->parent()->parent()) n = n->parent();
    return *n;
}

void KeepAcrossSceneLoads(platform::Node& root) {
    auto& roots = keptRoots();
    // Forget roots that are gone, so the list does not grow over many runs.
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](auto& h) { return !h; }),
                roots.end());
    if (!IsKeptAcrossSceneLoads(root)) roots.emplace_back(&root);
}

bool IsKeptAcrossSceneLoads(const platform::Node& root) {
    for (auto& h : keptRoots())
        if (h.get() == &root) return true;
    return false;
}

}  // namespace VantorEngine
