/*
 * Answers point and ray queries against colliders that join the physics list when enabled and
 * leave it when disabled. Each query works out the geometry anew from the node's current
 * transform, so a moved node needs no notice to the list. Boxes are tested as axis-aligned bounds,
 * while hexagons go through clipToOutline with their transformed corners. The list holds handles,
 * which are checked before use because a collider may be gone or inactive.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"

namespace platform {

void BoxCollider2D::readFields(const TemplateFields& f) {
    size = f.getVec2("size", size);
    offset = f.getVec2("offset", offset);
    const std::string kind = f.getString("shape", "box");
    if (kind == "hexagon")
        shape = Shape::Hexagon;
    else if (kind != "box")
        f.complain("shape", "expected box or hexagon");
}

void BoxCollider2D::onEnable() {
    Engine::get().physics().add(this);
}
void BoxCollider2D::onDisable() {
    // With no engine left there is no list to leave, and Engine::get() must not be called.
    if (Engine::exists()) Engine::get().physics().remove(this);
}

Rect BoxCollider2D::worldBounds() const {
    Affine t = node().worldTransform();
    Rect local = node().localRect();
    // Both sides must be positive for the size to count: {50, 0} falls back to the node's
    // rectangle.
    Vec2 s = (size.x > 0 && size.y > 0) ? size : Vec2{local.w, local.h};
    Vec2 c = local.center() + offset;
    Vec2 corners[4] = {
        t.apply({c.x - s.x / 2, c.y - s.y / 2}), t.apply({c.x + s.x / 2, c.y - s.y / 2}),
        t.apply({c.x - s.x / 2, c.y + s.y / 2}), t.apply({c.x + s.x / 2, c.y + s.y / 2})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    // The transform may rotate the corners, so the result is the upright rectangle enclosing all
    // four. A centred 100 x 50 box under an identity transform gives {-0.5, -0.25, 1, 0.5}.
    for (auto& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0 * 0.01f, y0 * 0.01f, (x1 - x0) * 0.01f, (y1 - y0) * 0.01f};
}

std::vector<Vec2> BoxCollider2D::worldOutline() const {
    Affine t = node().worldTransform();
    Rect local = node().localRect();
    Vec2 s = (size.x > 0 && size.y > 0) ? size : Vec2{local.w, local.h};
    Vec2 c = local.center() + offset;
    const float hw = s.x / 2, hh = s.y / 2;
    std::vector<Vec2> corners;
    // The tips sit at full half-height and the side corners at half of that: a 100 x 120 hexagon
    // centred on 0 has tips at (0, ±60) and side corners at (±50, ±30).
    if (shape == Shape::Hexagon)
        corners = {{c.x, c.y - hh}, {c.x + hw, c.y - hh / 2}, {c.x + hw, c.y + hh / 2},
                   {c.x, c.y + hh}, {c.x - hw, c.y + hh / 2}, {c.x - hw, c.y - hh / 2}};
    else
        corners = {
            {c.x - hw, c.y - hh}, {c.x + hw, c.y - hh}, {c.x + hw, c.y + hh}, {c.x - hw, c.y + hh}};
    for (Vec2& p : corners) p = t.apply(p) * 0.01f;
    return corners;
}

namespace {

// Which side of the edge a -> b the point lies on: the sign is the same for every edge of a
// convex outline when the point is inside.
float side(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The part [t0, t1] of the ray origin + t * d (t in [0, distance]) inside a convex outline,
// clipped edge by edge; false when the ray misses it.
bool clipToOutline(const std::vector<Vec2>& outline, Vec2 origin, Vec2 d, float distance,
                   float& t0) {
    float lo = 0.f, hi = distance;
    // The orientation of the outline decides which side is inside.
    float area = 0.f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum is twice the signed area, positive for counter-clockwise corners. A mirroring
    // transform reverses their order, and this sign makes up for it.
    const float inward = area >= 0.f ? 1.f : -1.f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % outline.size()];
        // Inside is where inward * side(a, b, p) >= 0; along the ray it is linear in t.
        const float at0 = inward * side(a, b, origin);
        const float slope = inward * ((b.x - a.x) * d.y - (b.y - a.y) * d.x);
        // A ray parallel to the edge stays on one side of it: outside means a miss, inside sets no
        // limit.
        if (std::fabs(slope) < 1e-9f) {
            if (at0 < 0.f) return false;
            continue;
        }
        // A rising value means the ray enters through this edge, a falling one that it leaves. For
        // a unit square with its corner at 0 and a ray from (-2, 0.5) along +x, the left edge
        // gives lo = 2 and the right edge hi = 3, so t0 is 2.
        const float t = -at0 / slope;
        if (slope > 0.f)
            lo = std::max(lo, t);
        else
            hi = std::min(hi, t);
        if (lo > hi) return false;
    }
    t0 = lo;
    return true;
}

}  // namespace

bool BoxCollider2D::containsWorld(Vec2 world) const {
    if (shape == Shape::Box) return worldBounds().contains(world);
    float t = 0.f;
    // A ray of length 0 turns the clip into a point test: an edge with the point outside empties
    // the interval [0, 0]. The direction is arbitrary, and points on the outline count as inside.
    return clipToOutline(worldOutline(), world, {1.f, 0.f}, 0.f, t);
}

void Physics2D::add(BoxCollider2D* collider) {
    // Prevents duplicates and moves a collider added again to the end, where overlapPoint looks
    // first.
    remove(collider);
    colliders_.emplace_back(collider);
}

void Physics2D::remove(BoxCollider2D* collider) {
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [&](const Handle<BoxCollider2D>& h) {
                                        // Entries whose collider no longer exists are dropped
                                        // along the way.
                                        return !h || h.id() == collider->objectId();
                                    }),
                     colliders_.end());
}

std::optional<PhysicsHit> Physics2D::overlapPoint(Vec2 world) const {
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
        BoxCollider2D* c = it->get();
        if (c && c->isActiveAndEnabled() && c->containsWorld(world))
            return PhysicsHit{&c->node(), 0.f};
    }
    return std::nullopt;
}

std::optional<PhysicsHit> Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) const {
    float len = direction.length();
    if (len <= 0.f) return std::nullopt;
    // With a unit direction, t is a distance in world units and can be compared with `distance`.
    Vec2 d = direction * (1.f / len);
    std::optional<PhysicsHit> best;
    for (auto& h : colliders_) {
        BoxCollider2D* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->shape != BoxCollider2D::Shape::Box) {
            float t = 0.f;
            if (clipToOutline(c->worldOutline(), origin, d, distance, t) &&
                (!best || t < best->distance))
                best = PhysicsHit{&c->node(), t};
            continue;
        }
        Rect r = c->worldBounds();
        // Slab test against the box.
        float tmin = 0.f, tmax = distance;
        bool miss = false;
        // Each axis narrows [tmin, tmax] to the stretch between its two sides. A box spanning x
        // 2..3 and y -1..1, hit from (0, 0) along +x, gets 2..3 from x and no limit from y, so the
        // hit is at 2.
        for (int axis = 0; axis < 2 && !miss; ++axis) {
            float o = axis == 0 ? origin.x : origin.y;
            float v = axis == 0 ? d.x : d.y;
            float lo = axis == 0 ? r.x : r.y;
            float hi = lo + (axis == 0 ? r.w : r.h);
            if (std::fabs(v) < 1e-9f) {
                if (o < lo || o > hi) miss = true;
            } else {
                float t1 = (lo - o) / v, t2 = (hi - o) / v;
                // A ray running towards lower coordinates meets the far side first, so the two are
                // put in order.
                if (t1 > t2) std::swap(t1, t2);
                tmin = std::max(tmin, t1);
                tmax = std::min(tmax, t2);
                if (tmin > tmax) miss = true;
            }
        }
        if (miss) continue;
        // The strict comparison leaves ties with the collider enabled earlier, unlike
        // overlapPoint, which prefers the latest.
        if (!best || tmin < best->distance) best = PhysicsHit{&c->node(), tmin};
    }
    return best;
}

}  // namespace platform
