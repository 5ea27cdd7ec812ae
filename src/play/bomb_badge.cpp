#include "play/bomb_badge.h"

#include "board/bomb_rules.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/node_moves.h"
#include "play/ui_copy.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

// The badge's looks: calm, and for the last two moves.
constexpr const char* kCalmSprite = "badge_bomb";
constexpr const char* kWarningSprite = "badge_bomb_warning";
constexpr platform::Color kCalmText{1.f, 1.f, 1.f, 1.f};
constexpr platform::Color kWarningText{0.54f, 0.05f, 0.05f, 1.f};

constexpr int kPulseBeats = 3;
constexpr float kPulseUpSec = 0.14f;
constexpr float kPulseDownSec = 0.26f;
constexpr float kPulseScale = 1.22f;

platform::Text* badgeText(const Node& cell) {
    Node* badge = firstLiveChild(cell);
    Node* label = badge ? firstLiveChild(*badge) : nullptr;
    return label ? label->getComponent<platform::Text>() : nullptr;
}

void beat(platform::Handle<Node> cell, int beatsLeft) {
    Node* n = cell.get();
    if (!n || beatsLeft <= 0) return;
    auto& tweens = platform::Engine::get().tweens();
    tweens.scale(*n, {kPulseScale, kPulseScale}, kPulseUpSec)
        .setEase(platform::Ease::OutQuad)
        .setOnComplete([cell, beatsLeft] {
            Node* c = cell.get();
            if (!c) return;
            platform::Engine::get()
                .tweens()
                .scale(*c, {1.f, 1.f}, kPulseDownSec)
                .setEase(platform::Ease::OutBack)
                .setOnComplete([cell, beatsLeft] { beat(cell, beatsLeft - 1); });
        });
}

}  // namespace

void BombBadge::attach(Node& cell, const Node& badge, int countdown) {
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
    if (auto* image = firstLiveChild(cell)->getComponent<platform::Image>())
        image->sprite = warning ? kWarningSprite : kCalmSprite;
}

void BombBadge::pulse(Node& cell) {
    platform::Engine::get().tweens().stopAll(cell);
    cell.rect().scale = {1.f, 1.f};
    beat(platform::Handle<Node>(&cell), kPulseBeats);
}

void BombBadge::remove(Node& cell) {
    platform::Engine::get().tweens().stopAll(cell);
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
