/*
 * Puts a countdown badge on a bomb's cell and keeps its number, its colours and the cell's throb
 * in step with the moves left. No reference to the badge is stored: it is found again as the
 * cell's first live child, and its label as that child's own first live child, so the template
 * must keep this nesting. attach comes before show, which does nothing without a badge. The
 * warning look is read back from the badge's sprite.
 */
#include "play/bomb_badge.h"

#include "board/bomb_rules.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_copy.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

// The badge's looks: calm, and for the last two moves.
constexpr const char* kCalmSprite = "badge_bomb";
constexpr const char* kWarningSprite = "badge_bomb_warning";
constexpr platform::Color kCalmText{1.f, 1.f, 1.f, 1.f};
constexpr platform::Color kWarningText{0.54f, 0.05f, 0.05f, 1.f};

// A pulse is three beats of 0.14 + 0.26 = 0.40 seconds, so about 1.2 seconds in all.
constexpr int kPulseBeats = 3;
constexpr float kPulseUpSec = 0.14f;
constexpr float kPulseDownSec = 0.26f;
constexpr float kPulseScale = 1.22f;

platform::Text* badgeText(const Node& cell) {
    Node* badge = firstLiveChild(cell);
    Node* label = badge ? firstLiveChild(*badge) : nullptr;
    return label ? label->getComponent<platform::Text>() : nullptr;
}

// One beat up and back; the next follows while beats are left. The tweens end without their
// callbacks once the cell or the owner is gone, so the handles below are only read live.
void beat(platform::Handle<platform::Component> owner, platform::Handle<Node> cell, int beatsLeft) {
    // Starting from 3, beats run with 3, 2 and 1 left; the call with 0 ends the chain here.
    platform::Component* o = owner.get();
    Node* n = cell.get();
    if (!o || !n || beatsLeft <= 0) return;
    o->tween(*n)
        .scale({kPulseScale, kPulseScale}, kPulseUpSec)
        .setEase(platform::Ease::OutQuad)
        .setOnComplete([owner, cell, beatsLeft] {
            platform::Component* o2 = owner.get();
            Node* c = cell.get();
            if (!o2 || !c) return;
            o2->tween(*c)
                .scale({1.f, 1.f}, kPulseDownSec)
                .setEase(platform::Ease::OutBack)
                .setOnComplete([owner, cell, beatsLeft] { beat(owner, cell, beatsLeft - 1); });
        });
}

}  // namespace

void BombBadge::attach(Node& cell, const Node& badge, int countdown) {
    // The copy goes in at index 0 because later lookups take the first live child for the badge.
    Node* copy = cell.addChild(copyUiTree(badge), 0);
    copy->rect().scale = {1.f, 1.f};
    copy->rect().anchoredPosition = {0.f, 0.f};
    copy->setActive(true);
    show(cell, countdown);
}

void BombBadge::show(Node& cell, int counter) {
    platform::Text* text = badgeText(cell);
    if (!text) return;
    text->setText(std::to_string(counter));
    const bool warning = isBombWarning(counter);
    text->color = warning ? kWarningText : kCalmText;
    // badgeText found a label, so the first live child exists and needs no check.
    if (auto* image = firstLiveChild(cell)->getComponent<platform::Image>())
        image->sprite = warning ? kWarningSprite : kCalmSprite;
}

void BombBadge::pulse(platform::Component& owner, Node& cell) {
    // A tween stopped in mid-beat leaves the cell larger than normal, so the scale is set back
    // before new beats start.
    owner.tween(cell).stopAll();
    cell.rect().scale = {1.f, 1.f};
    beat(platform::Handle<platform::Component>(&owner), platform::Handle<Node>(&cell), kPulseBeats);
}

void BombBadge::remove(platform::Component& owner, Node& cell) {
    owner.tween(cell).stopAll();
    cell.rect().scale = {1.f, 1.f};
    for (auto& child : cell.children()) child->destroy();
}

bool BombBadge::has(const Node& cell) {
    return firstLiveChild(cell) != nullptr;
}

std::string BombBadge::text(const Node& cell) {
    platform::Text* t = badgeText(cell);
    return t ? t->text : "";
}

bool BombBadge::warns(const Node& cell) {
    Node* badge = firstLiveChild(cell);
    auto* image = badge ? badge->getComponent<platform::Image>() : nullptr;
    return image && image->sprite == kWarningSprite;
}

}  // namespace Norvane::Kestrune
