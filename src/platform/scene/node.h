#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/rect_transform.h"

namespace platform {

class Component;
class Scene;

// A named element of the scene tree. A node owns its children and its components; everything
// else refers to it through Handle<Node>.
class Node : public Object {
  public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- tree
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Attaches a child at `index` (-1 = last). A node that joins an active tree becomes active
    // in hierarchy and its components receive their lifecycle calls.
    Node* addChild(std::unique_ptr<Node> child, int index = -1);
    // Detaches without destroying; the caller takes ownership.
    std::unique_ptr<Node> detachChild(Node* child);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    // A child by exact name, or by a "A/B/C" path of names below this node.
    Node* find(std::string_view path) const;
    // The first node with this name anywhere below (depth first).
    Node* findDeep(std::string_view name) const;
    // The path of names from the scene root, for log lines.
    std::string path() const;
    Node* root();
    Scene* scene() const;

    // --- activity
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // --- placement
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    // The node's rectangle in its own space (origin at its pivot).
    Rect localRect() const;
    // Pivot position in the parent's space (origin at the parent's pivot).
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 position);
    // Transform from this node's space to canvas (root) space.
    Affine worldTransform() const;
    // Pivot position in canvas space (UI units); world space is this divided by 100.
    Vec2 canvasPosition() const;
    void setCanvasPosition(Vec2 position);
    Vec2 worldPosition() const { return canvasPosition() * 0.01f; }
    void setWorldPosition(Vec2 world) { setCanvasPosition(world * 100.f); }
    // The node's rectangle in canvas space (axis-aligned bounds).
    Rect canvasRect() const;

    // --- components
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attachComponent(std::move(owned));
        return raw;
    }
    Component* attachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& child : children_) {
            if (!includeInactive && !child->activeSelf()) continue;
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent())
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marks the node for destruction at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // Visits this node and every descendant, parents first.
    void visit(const std::function<void(Node&)>& fn);

  private:
    friend class Scene;
    // Used by the scene when this node is a scene root.
    void setSceneRoot(Scene* scene) { sceneRoot_ = scene; }
    // Lifecycle propagation: lifecycle calls when activity changes, and the last calls before
    // the components go.
    void updateActiveInHierarchy();
    void destroyComponentsNow();
    Rect parentRect() const;

    std::string name_;
    Node* parent_ = nullptr;
    Scene* sceneRoot_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
};

}  // namespace platform
