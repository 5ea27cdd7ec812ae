/*
 * Delivers a button's handler name to the first component that accepts it. The search climbs from
 * the button's node to the root, then tries the root's direct children, and stops at the first
 * callHandler that returns true.
 */
#include "platform/templates/handlers.h"

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

namespace platform {

static bool tryNode(Node& node, std::string_view name) {
    for (size_t i = 0; i < node.components().size(); ++i)
        if (node.components()[i]->callHandler(name)) return true;
    return false;
}

// The nearest node wins, so a handler on a panel hides one of the same name further up.
bool dispatchHandler(Component& from, std::string_view name) {
    for (Node* n = &from.node(); n; n = n->parent())
        if (tryNode(*n, name)) return true;
    Node* top = from.node().root();
    // Only the root's direct children are asked here; components deeper in other branches are not
    // reached.
    for (size_t i = 0; i < top->children().size(); ++i) {
        Node& appNode = *top->children()[i];
        if (tryNode(appNode, name)) return true;
    }
    logWarning("no component handles '" + std::string(name) + "' for the button at " +
               from.node().path());
    return false;
}

}  // namespace platform
