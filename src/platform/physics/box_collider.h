#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {

// A 2D box on a node for point and ray queries. Its size defaults to the node's rectangle;
// `size` and `offset` are in UI units, queries in world units (UI units / 100). A hexagonal
// collider is the pointy-topped hexagon inscribed in the box, so that the cells of a hexagonal
// board meet edge to edge instead of overlapping at their corners.
class BoxCollider2D : public Component {
  public:
    enum class Shape { Box, Hexagon };
    Vec2 size{};  // {0, 0}: the node's rectangle
    Vec2 offset{};
    Shape shape = Shape::Box;
    static constexpr std::string_view kTypeName = "BoxCollider2D";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const TemplateFields& fields) override;
    void onEnable() override;
    void onDisable() override;
    Rect worldBounds() const;
    // The outline in world units, corners counter-clockwise on screen: four for a box, six
    // for a hexagon.
    std::vector<Vec2> worldOutline() const;
    bool containsWorld(Vec2 world) const;
};

// The hit of a query: the collider's node, valid during the frame.
struct PhysicsHit {
    Node* node = nullptr;
    float distance = 0.f;
};

// Point and short-ray queries over the enabled colliders.
class Physics2D {
  public:
    void add(BoxCollider2D* collider);
    void remove(BoxCollider2D* collider);
    // The topmost (last enabled) collider containing the world point.
    std::optional<PhysicsHit> overlapPoint(Vec2 world) const;
    // The first collider along the ray from `origin` in `direction` within `distance`; a
    // collider containing the origin is hit at distance 0.
    std::optional<PhysicsHit> raycast(Vec2 origin, Vec2 direction, float distance) const;

  private:
    std::vector<Handle<BoxCollider2D>> colliders_;
};

}  // namespace platform
