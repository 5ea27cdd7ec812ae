/*
 * Checks point and ray queries against box and hexagon colliders placed through scene nodes. Nodes
 * are laid out in canvas units and queried in world units, 100 to 1, with y pointing up. The box()
 * helper builds a node with a collider under a parent, and the tests then identify hits by node
 * name.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/scene/scene.h"
#include "support/engine_fixture.h"

namespace {

using platform::BoxCollider2D;
using platform::Node;
using platform::Vec2;

using Physics = testing_support::EngineFixture;

Node* box(Node& parent, const std::string& name, Vec2 pos, Vec2 size) {
    // The parent owns the node; the returned pointer is only borrowed and is good until the node
    // is destroyed.
    Node* n = parent.addChild(std::make_unique<Node>(name));
    n->rect().anchoredPosition = pos;
    n->rect().sizeDelta = size;
    n->addComponent<BoxCollider2D>();
    return n;
}

TEST_F(Physics, PointAndRayQueriesFindTheRightCollider) {
    Node& root = engine_->scene().root();
    root.rect().sizeDelta = {720, 1280};
    box(root, "low", {0, -200}, {100, 100});  // world y -2.5 .. -1.5
    box(root, "high", {0, 200}, {100, 100});  // world y 1.5 .. 2.5
    // This box covers y -0.5 to 0.5, between the other two, so the ray from y 1 down to "low"
    // passes straight through it and shows that inactive colliders do not block.
    Node* off = box(root, "off", {0, 0}, {100, 100});
    off->setActive(false);

    struct Case {
        const char* what;
        Vec2 origin, dir;
        float distance;
        const char* expect;  // nullptr = no hit
    };
    // Distances decide two of the cases: from y 1 the top of "low" at -1.5 is 2.5 away, within 3,
    // while a ray of 0.4 ends at 0.6 and touches nothing.
    const Case cases[] = {
        {"inside the origin box", {0, 2}, {0, -1}, 0.1f, "high"},
        {"down from above reaches the first box", {0, 3}, {0, -1}, 10.f, "high"},
        {"down between the boxes reaches the lower", {0, 1}, {0, -1}, 3.f, "low"},
        {"too short a ray", {0, 1}, {0, -1}, 0.4f, nullptr},
        {"inactive colliders are ignored", {0, 0.2f}, {0, -1}, 0.1f, nullptr},
        {"beside every box", {3, 3}, {0, -1}, 10.f, nullptr},
    };
    for (const auto& c : cases) {
        auto hit = engine_->physics().raycast(c.origin, c.dir, c.distance);
        if (!c.expect) {
            EXPECT_FALSE(hit) << c.what;
        } else {
            ASSERT_TRUE(hit) << c.what;
            EXPECT_EQ(hit->node->name(), c.expect) << c.what;
        }
    }
    // Boxes reach 0.5 to each side of their centre, so x 0.4 is inside and 0.6 is outside at the
    // same height.
    auto p = engine_->physics().overlapPoint({0.4f, -1.6f});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->node->name(), "low");
    EXPECT_FALSE(engine_->physics().overlapPoint({0.6f, -1.6f}));
}

// Two cells of a hexagonal board, the second down and to the right of the first: their boxes
// overlap at the corners, their hexagons only meet along an edge.
TEST_F(Physics, HexagonalCollidersAnswerForTheirHexagonOnly) {
    Node& root = engine_->scene().root();
    root.rect().sizeDelta = {720, 1280};
    // A regular hexagon standing on a corner: the height is the width times 2/√3, or 69.282 for
    // 60. Neighbouring rows lie three quarters of that height apart, which gives the 51.962 below,
    // and half a width sideways.
    const Vec2 size{60, 69.282f};
    Node* lower = box(root, "lower", {30, -51.962f}, size);
    Node* upper = box(root, "upper", {0, 0}, size);  // added last: topmost for boxes
    for (Node* n : {lower, upper})
        n->getComponent<BoxCollider2D>()->shape = BoxCollider2D::Shape::Hexagon;

    struct Case {
        const char* what;
        Vec2 point;
        const char* expect;
    };
    // At x 0.25 the upper hexagon's lower edge lies at -(0.3464 - 0.25 / 0.3 * 0.1732), about
    // -0.202. So y -0.19 is still inside it, while -0.32 is outside yet within its box, and must
    // fall to "lower".
    const Case cases[] = {
        {"centre", {0, 0}, "upper"},
        {"inside the upper box, below the upper hexagon's edge", {0.25f, -0.32f}, "lower"},
        {"just above that edge", {0.25f, -0.19f}, "upper"},
        {"the upper box's top corner, outside both", {-0.28f, 0.33f}, nullptr},
    };
    for (const Case& c : cases) {
        auto hit = engine_->physics().overlapPoint(c.point);
        if (!c.expect) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->node->name(), c.expect) << c.what;
    }
    // A ray from above meets the slanted top edge, not the box's top.
    auto down = engine_->physics().raycast({0.25f, 1.f}, {0, -1}, 2.f);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->node->name(), "upper");
    // The slanted edge is at y 0.202 for x 0.25, so the distance from y 1 is about 0.798; the top
    // of the box would give 0.654.
    EXPECT_NEAR(down->distance, 1.f - (0.3464f - 0.25f / 0.3f * 0.1732f), 1e-3);
    auto inside = engine_->physics().raycast({0.25f, -0.32f}, {0, -1}, 1.f);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->node->name(), "lower");
    // A ray that starts inside a collider hits it at once, with distance 0.
    EXPECT_FLOAT_EQ(inside->distance, 0.f);
}

TEST_F(Physics, CollidersFollowTheirNodeAndLeaveWithIt) {
    Node& root = engine_->scene().root();
    Node* n = box(root, "mover", {0, 0}, {50, 50});
    EXPECT_TRUE(engine_->physics().overlapPoint({0, 0}));
    // 300 canvas units are 3 world units, and the box reaches only 0.25 around its centre, so the
    // origin is free again.
    n->setCanvasPosition({300, 0});
    EXPECT_FALSE(engine_->physics().overlapPoint({0, 0}));
    EXPECT_TRUE(engine_->physics().overlapPoint({3, 0}));
    n->destroy();
    // Destruction takes effect with the frame, so the query comes after one has run.
    frames(1);
    EXPECT_FALSE(engine_->physics().overlapPoint({3, 0}));
}

}  // namespace
