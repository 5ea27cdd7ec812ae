/*
 * Stacks short-lived notices from the top of the free part of the canvas downward, in the order
 * they were posted. post() adds a notice out of sight and calls flow(), which closes gaps and
 * shows the notices that have room. show() starts the pop, the hold and the fade-out, and leave()
 * destroys the notice at the end and calls flow() again for those still waiting. Room is worked
 * out in canvas coordinates with y upward, then turned into the lane's local space.
 */
#include "platform/ui/overlay_lane.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"

namespace platform {
namespace {
constexpr const char* kLaneName = "Overlays";
constexpr float kMarginUnits = 24.f;  // from the canvas's edges and the reserved regions
constexpr float kGapUnits = 12.f;     // between two notices
constexpr float kInSec = 0.22f;
constexpr float kOutSec = 0.3f;
constexpr float kPopFrom = 0.85f;

// The lowest and highest edges of the active, sized parts of `node`'s subtree.
void extent(const Node& node, float& low, float& high) {
    for (const auto& child : node.children()) {
        // An inactive child hides all that is below it, so the walk stops there. A child without a
        // size is not measured, but its own children are.
        if (!child->activeSelf() || child->destroyPending()) continue;
        const RectTransform& r = child->rect();
        if (r.sizeDelta.x > 0.f && r.sizeDelta.y > 0.f) {
            const Rect c = child->canvasRect();
            low = std::min(low, c.y);
            high = std::max(high, c.y + c.h);
        }
        extent(*child, low, high);
    }
}

void setAlpha(Node& node, float alpha) {
    if (auto* group = node.getComponent<CanvasGroup>()) group->alpha = alpha;
}
}  // namespace

OverlayLane* OverlayLane::find() {
    Node* canvas = findCanvas();
    if (!canvas) return nullptr;
    Node* lane = canvas->find(kLaneName);
    if (!lane || lane->destroyPending()) {
        auto made = std::make_unique<Node>(kLaneName);
        RectTransform& r = made->rect();
        r.anchorMin = {0.f, 0.f};
        r.anchorMax = {1.f, 1.f};
        r.sizeDelta = {0.f, 0.f};
        made->addComponent<OverlayLane>();
        lane = canvas->addChild(std::move(made));
    }
    return lane->getComponent<OverlayLane>();
}

// Takes effect at the next flow(), since nothing is laid out here. Dead handles go first so the
// list does not grow as screens come and go.
void OverlayLane::keepBelow(Node& region) {
    std::erase_if(below_, [](const Handle<Node>& h) { return !h; });
    below_.emplace_back(&region);
}

void OverlayLane::keepAbove(Node& floor) {
    std::erase_if(above_, [](const Handle<Node>& h) { return !h; });
    above_.emplace_back(&floor);
}

Rect OverlayLane::room() const {
    const Rect whole = node().canvasRect();
    float top = whole.y + whole.h - kMarginUnits;
    float bottom = whole.y + kMarginUnits;
    for (const Handle<Node>& h : below_) {
        const Node* region = h.get();
        if (!region || !region->activeInHierarchy()) continue;
        float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
        extent(*region, low, high);
        if (low <= high) top = std::min(top, low - kMarginUnits);
    }
    for (const Handle<Node>& h : above_) {
        const Node* floor = h.get();
        if (!floor || !floor->activeInHierarchy()) continue;
        const Rect c = floor->canvasRect();
        bottom = std::max(bottom, c.y + c.h + kMarginUnits);
    }
    // On a canvas from 0 to 1000, a region reaching down to 900 and a floor up to 100 leave 124 to
    // 876, a height of 752.
    return {whole.x, bottom, whole.w, std::max(0.f, top - bottom)};
}

// Counted from show(), not from post(): a hold of 2 s gives 2.52 s.
float OverlayLane::lifeSec(float holdSec) {
    return kInSec + holdSec + kOutSec;
}

// Uses the final scale, not the node's own, which is still in motion during the pop.
float OverlayLane::heightOf(const Entry& entry) const {
    const Node* n = entry.node.get();
    return n ? n->rect().sizeDelta.y * entry.how.scale : 0.f;
}

Node* OverlayLane::post(std::unique_ptr<Node> notice, Notice how) {
    if (!notice) return nullptr;
    RectTransform& r = notice->rect();
    // With the anchors on one point sizeDelta is the notice's full size, as heightOf() needs, and
    // the centred pivot matches the centre that flow() places.
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    notice->setActive(false);  // waits out of sight until it has room
    if (!notice->getComponent<CanvasGroup>()) notice->addComponent<CanvasGroup>();
    Node* placed = node().addChild(std::move(notice));
    node().setAsLastSibling();  // above every screen pushed since
    entries_.push_back({Handle<Node>(placed), std::move(how), false});
    flow();
    return placed;
}

void OverlayLane::flow() {
    std::erase_if(entries_, [](const Entry& e) { return !e.node || e.node->destroyPending(); });
    const Rect space = room();
    const Affine toLocal = node().worldTransform().inverse();
    float cursor = space.y + space.h;  // the next notice's top edge
    std::vector<Handle<Node>> arrived;
    for (Entry& e : entries_) {
        const float h = heightOf(e);
        // A notice taller than the whole room still shows, alone, rather than waiting forever.
        const bool fits = cursor - h >= space.y || cursor == space.y + space.h;
        // Shown notices stand ahead of the waiting ones, so stopping here leaves none of them out.
        if (!e.shown && !fits) break;  // first come, first shown
        const Vec2 local = toLocal.apply({space.x + space.w * 0.5f, cursor - h * 0.5f});
        float bottom = cursor - h;
        if (e.shown) {
            // Closes the gap above it; until it has risen, the next one goes below where it is.
            const float nowY = e.node->localPosition().y;
            if (std::abs(nowY - local.y) > 0.5f)
                tween(*e.node).moveLocalY(local.y, 0.2f).setUnscaledTime(true);
            // If the notice still has 112 units to rise, its bottom counts as 112 lower than its
            // target.
            bottom = std::min(bottom, cursor - h - (local.y - nowY));
        } else {
            show(e, local);
            arrived.push_back(e.node);
        }
        cursor = bottom - kGapUnits;
    }
    // Called after the walk: a callback may post again.
    for (const Handle<Node>& h : arrived) {
        Node* n = h.get();
        if (!n) continue;
        for (const Entry& e : entries_)
            if (e.node.get() == n && e.how.onShow) {
                // Copied first, and the loop is left right after the call, because a callback that
                // posts may move the entries.
                auto onShow = e.how.onShow;
                onShow(*n);
                break;
            }
    }
}

void OverlayLane::show(Entry& e, Vec2 local) {
    Node& n = *e.node;
    e.shown = true;
    n.setLocalPosition(local);
    n.setActive(true);
    setAlpha(n, 0.f);
    const float s = e.how.scale;
    // The scale tween reads its start from the node on its first update, so the pop begins here,
    // at 0.85 of the final scale.
    n.rect().scale = {s * kPopFrom, s * kPopFrom};
    NodeTweens tweens = tween(n);
    tweens.scale({s, s}, kInSec).setEase(Ease::OutBack).setUnscaledTime(true);
    const Handle<Node> self(&n);
    auto fade = [self](float a) {
        if (Node* m = self.get()) setAlpha(*m, a);
    };
    tweens.value(0.f, 1.f, kInSec, fade).setEase(Ease::Linear).setUnscaledTime(true);
    const Handle<OverlayLane> lane(this);
    // Writes no alpha during its delay, so it does not disturb the fade-in. With a hold of 2 s the
    // notice starts to fade at 2.22 s.
    tweens.value(1.f, 0.f, kOutSec, fade)
        .setDelay(kInSec + e.how.holdSec)
        .setEase(Ease::Linear)
        .setUnscaledTime(true)
        .setOnComplete([lane, self] {
            if (OverlayLane* l = lane.get()) l->leave(self);
        });
}

void OverlayLane::leave(Handle<Node> notice) {
    if (Node* n = notice.get()) n->destroy();
    // Drops the destroyed notice from the entries, then gives its place to the others.
    flow();
}

void OverlayLane::onDestroy() {
    entries_.clear();
}

}  // namespace platform
