/*
 * Moves nodes between parents and finds children while skipping those marked for destruction,
 * which stay in the child list until they are really removed.
 */
#include "play/node_moves.h"

#include "platform/scene/node.h"

namespace Norvane::Kestrune {

platform::Node* reparent(platform::Node& node, platform::Node& newParent, bool keepCanvasPosition) {
    platform::Node* oldParent = node.parent();
    if (!oldParent) return nullptr;
    // Under the same parent only the order changes, so the node is not detached.
    if (oldParent == &newParent) {
        node.setAsLastSibling();
        return &node;
    }
    // Read before the detach, because the position on the canvas depends on the parent.
    const platform::Vec2 canvas = node.canvasPosition();
    platform::Node* moved = newParent.addChild(oldParent->detachChild(&node));
    if (moved && keepCanvasPosition) moved->setCanvasPosition(canvas);
    return moved;
}

platform::Node* firstLiveChild(const platform::Node& parent) {
    for (auto& child : parent.children())
        if (!child->destroyPending()) return child.get();
    return nullptr;
}

platform::Node* liveChildNamed(const platform::Node& parent, const std::string& name) {
    for (auto& child : parent.children())
        if (!child->destroyPending() && child->name() == name) return child.get();
    return nullptr;
}

}  // namespace Norvane::Kestrune
