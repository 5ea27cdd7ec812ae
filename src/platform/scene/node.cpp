/*
 * Keeps a tree of owned nodes and derives each node's activity and placement from its ancestors.
 * Attaching, detaching and setActive end in updateActiveInHierarchy, which compares the new state
 * with the stored one and sends lifecycle hooks down the subtree. Placement is not stored:
 * rectangles, positions and transforms are worked out up the parent chain on each call.
 * Destruction waits for the scene, and the last hooks run while the subtree is still whole.
 */
#include "platform/scene/node.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace platform {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // The last hooks run before anything is freed; the flags they clear keep the children's own
    // destructors from repeating them.
    destroyComponentsNow();
    // Children before components, so nothing below refers up to a half-gone node.
    children_.clear();
    components_.clear();
}

Node* Node::addChild(std::unique_ptr<Node> child, int index) {
    if (!child) return nullptr;
    Node* raw = child.get();
    raw->parent_ = this;
    if (index < 0 || index > static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    // Must follow the insertion and the parent link, because activity is read from the parent and
    // the hooks may look around the tree.
    raw->updateActiveInHierarchy();
    return raw;
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    // With no parent and no scene the node counts as inactive, so the update below sends onDisable
    // through a subtree that was active.
    owned->parent_ = nullptr;
    owned->updateActiveInHierarchy();
    return owned;
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int current = siblingIndex();
    auto owned = std::move(s[current]);
    s.erase(s.begin() + current);
    // Clamped after the removal, when the list is one shorter: with A, B, C, moving A to 1 gives
    // B, A, C, and an index of 1 << 30 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, std::move(owned));
}

// An empty path gives this node itself. Empty parts and "." are skipped and ".." climbs, so
// "A/../B" finds B, provided A exists. Among children of the same name the first is taken, with no
// return to try the next.
Node* Node::find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            node = node->parent_;
            if (!node) return nullptr;
            continue;
        }
        const Node* next = nullptr;
        for (auto& c : node->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Node*>(node);
}

Node* Node::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        // A child's whole subtree is searched before its next sibling, so a deep match under the
        // first child wins over the second child itself.
        if (Node* n = c->findDeep(name)) return n;
    }
    return nullptr;
}

std::string Node::path() const {
    if (!parent_) return name_;
    if (!parent_->parent_) return name_;  // the scene root is not part of paths
    return parent_->path() + "/" + name_;
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->sceneRoot_;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy();
}

void Node::updateActiveInHierarchy() {
    // A node without a parent is active only as a scene's root, so a detached tree stays silent
    // whatever its own flags say.
    bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : sceneRoot_ != nullptr);
    // Nothing below can have changed either, since children depend on this value and their own
    // flag.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        if (Scene* s = scene()) s->noteActivation();
        // Awake all first, then enable, so components of one node can find each other ready.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->awoken_) {
                // Set before the call, so a hook that leads back here does not wake the component
                // twice.
                c->awoken_ = true;
                c->awake();
            }
        }
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            // Activity is checked again because an earlier hook may have switched this node off.
            if (c->enabled() && !c->enableNotified_ && activeInHierarchy_) {
                c->enableNotified_ = true;
                c->onEnable();
            }
        }
    } else {
        for (auto& c : components_)
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                c->onDisable();
            }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->updateActiveInHierarchy();
}

Component* Node::attachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->attachTo(this);
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->awake();
        // awake may already have changed the enabled state or the node's activity, and onEnable
        // must not be sent twice.
        if (raw->enabled() && activeInHierarchy_ && !raw->enableNotified_) {
            raw->enableNotified_ = true;
            raw->onEnable();
        }
    }
    return raw;
}

void Node::destroy() {
    if (destroyPending_) return;
    // A node outside any scene belongs to whoever holds it; it is destroyed with its owner.
    Scene* s = scene();
    if (!s) return;
    // Marks the node so that a second call in the same frame does not queue it again.
    destroyPending_ = true;
    s->markForDestroy(this);
}

void Node::visit(const std::function<void(Node&)>& fn) {
    // Children that fn adds to this node are visited too, as the loop reads the list afterwards.
    fn(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
}

// Runs children first, and onDisable before onDestroy. A component that never woke gets no
// onDestroy.
void Node::destroyComponentsNow() {
    for (auto& c : children_) c->destroyComponentsNow();
    for (auto& c : components_) {
        if (c->enableNotified_) {
            c->enableNotified_ = false;
            c->onDisable();
        }
        if (c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
        }
    }
    activeInHierarchy_ = false;
}

// --- placement

Rect Node::parentRect() const {
    if (!parent_) return {};
    return parent_->localRect();
}

// The anchors' span adds a share of the parent to sizeDelta: anchors 0 to 1 in a parent 720 wide
// with sizeDelta -40 give 680, and a pivot of 0.5 puts the left edge at -340.
Rect Node::localRect() const {
    Vec2 size = rect_.sizeDelta;
    if (parent_) {
        Rect pr = parentRect();
        size.x += pr.w * (rect_.anchorMax.x - rect_.anchorMin.x);
        size.y += pr.h * (rect_.anchorMax.y - rect_.anchorMin.y);
    }
    return {-size.x * rect_.pivot.x, -size.y * rect_.pivot.y, size.x, size.y};
}

Vec2 Node::localPosition() const {
    if (!parent_) return rect_.anchoredPosition;
    Rect pr = parentRect();
    // The pivot picks a point between the anchors: anchors 0 and 0.5 with pivot 0.5 give 0.25,
    // which is -180 in a parent spanning -360 to 360.
    Vec2 ref{rect_.anchorMin.x + (rect_.anchorMax.x - rect_.anchorMin.x) * rect_.pivot.x,
             rect_.anchorMin.y + (rect_.anchorMax.y - rect_.anchorMin.y) * rect_.pivot.y};
    return {pr.x + pr.w * ref.x + rect_.anchoredPosition.x,
            pr.y + pr.h * ref.y + rect_.anchoredPosition.y};
}

void Node::setLocalPosition(Vec2 position) {
    Vec2 current = localPosition();
    // Shifts by the difference, so the anchors and size stay as they are.
    rect_.anchoredPosition = rect_.anchoredPosition + (position - current);
}

Affine Node::worldTransform() const {
    // Canvas space is the root's own space, so the root's placement is left out.
    if (!parent_) return {};
    return parent_->worldTransform() * Affine::translate(localPosition()) *
           Affine::scaleRotate(rect_.scale, rect_.rotationDeg);
}

Vec2 Node::canvasPosition() const {
    if (!parent_) return {};
    // Uses the parent's transform, as a node's own scale and rotation leave its pivot in place.
    return parent_->worldTransform().apply(localPosition());
}

void Node::setCanvasPosition(Vec2 position) {
    if (!parent_) return;
    setLocalPosition(parent_->worldTransform().inverse().apply(position));
}

Rect Node::canvasRect() const {
    Affine t = worldTransform();
    Rect r = localRect();
    // All four corners are needed once there is rotation: a 100 x 100 square turned by 45 degrees
    // has bounds of about 141 x 141.
    Vec2 c[4] = {t.apply({r.x, r.y}), t.apply({r.x + r.w, r.y}), t.apply({r.x, r.y + r.h}),
                 t.apply({r.x + r.w, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform
