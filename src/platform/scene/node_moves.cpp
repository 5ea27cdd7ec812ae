/*
 * Moves nodes between parents and looks up children while skipping those marked for destruction,
 * which stay in the tree until the scene removes them.
 */
#include "platform/scene/node_moves.h"

#include "platform/scene/node.h"

namespace platform {

Node* reparent(Node& node, Node& newParent, bool keepCanvasPosition) {
    Node* oldParent = node.parent();
    if (!oldParent) return nullptr;
    if (oldParent == &newParent) {
        node.setAsLastSibling();
        return &node;
    }
    // Read before detaching, because the position is worked out through the old parent.
    const Vec2 canvas = node.canvasPosition();
    // In an active tree this sends onDisable, then onEnable if the new parent is active.
    Node* moved = newParent.addChild(oldParent->detachChild(&node));
    if (moved && keepCanvasPosition) moved->setCanvasPosition(canvas);
    return moved;
}

Node* firstLiveChild(const Node& parent) {
    for (auto& child : parent.children())
        if (!child->destroyPending()) return child.get();
    return nullptr;
}

Node* liveChildNamed(const Node& parent, const std::string& name) {
    for (auto& child : parent.children())
        if (!child->destroyPending() && child->name() == name) return child.get();
    return nullptr;
}

}  // namespace platform
