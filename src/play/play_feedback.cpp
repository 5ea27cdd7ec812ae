/*
 * Shows the rewards of a good move: worded notices, floating points, a star burst and sounds.
 * Praise, combo, board-clear and new-best notices are built from templates and handed to the
 * overlay lane. Points are spawned in the zone at the cleared lines instead, and animate
 * themselves until they are destroyed. The bounds that start gives the lane matter to the points
 * too, as showClear keeps them within the lane's room.
 */
#include "play/play_feedback.h"

#include <algorithm>

#include "appearance/motion.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/overlay_lane.h"
#include "platform/ui/text.h"
#include "play/localized_text.h"
#include "play/particle_manager.h"
#include "play/play_sound.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

constexpr float kPopSec = 0.28f;
constexpr float kFadeSec = 0.55f;

}  // namespace

// Node references are resolved from the template root. Each single string passes its present value
// as the default, so a field left out keeps it; an empty template name switches that effect off.
void PlayFeedback::readFields(const platform::TemplateFields& f) {
    f.reference("zone", zone_, platform::PathFrom::TemplateRoot);
    f.reference("header", header_, platform::PathFrom::TemplateRoot);
    f.reference("tray", tray_, platform::PathFrom::TemplateRoot);
    f.reference("particles", particles_, platform::PathFrom::TemplateRoot);
    praiseTemplate_ = f.getString("praise", praiseTemplate_);
    pointsTemplate_ = f.getString("points", pointsTemplate_);
    newBestTemplate_ = f.getString("newBest", newBestTemplate_);
    comboTemplate_ = f.getString("combo", comboTemplate_);
    boardClearTemplate_ = f.getString("boardClear", boardClearTemplate_);
    praiseKeys_ = f.getStrings("praiseKeys");
    newBestSound_ = f.getString("newBestSound", newBestSound_);
    boardClearSound_ = f.getString("boardClearSound", boardClearSound_);
    boardClearBurst_ = f.getString("boardClearBurst", boardClearBurst_);
}

void PlayFeedback::start() {
    platform::OverlayLane* lane = platform::OverlayLane::find();
    if (!lane) return;
    if (Node* header = header_.get()) lane->keepBelow(*header);
    if (Node* tray = tray_.get()) lane->keepAbove(*tray);
}

Node* PlayFeedback::notice(const std::string& templatePath, const std::string& key,
                           const std::vector<std::string>& args, float holdSec, float scale) {
    platform::OverlayLane* lane = platform::OverlayLane::find();
    if (!lane || templatePath.empty()) return nullptr;
    auto created =
        platform::TemplateLoader(platform::Engine::get().resources()).instantiate(templatePath);
    if (!created) return nullptr;
    // The text is filled in while the copy is still owned here; post then takes it over, so the
    // returned pointer owns nothing.
    if (auto* text = created->getComponentInChildren<platform::Text>(true))
        showLocalized(*text, key, args);
    return lane->post(std::move(created), {holdSec, scale, nullptr});
}

std::string PlayFeedback::praiseKey(int lines) const {
    // With one line, lines - 2 would wrap to a huge size_t and min would pick the last key. Given
    // four keys, 2 lines take index 0, 5 lines index 3, and 7 lines index 3 again.
    if (lines < 2 || praiseKeys_.empty()) return "";
    const size_t index = std::min(static_cast<size_t>(lines - 2), praiseKeys_.size() - 1);
    return praiseKeys_[index];
}

Node* PlayFeedback::spawn(const std::string& templatePath, const platform::Vec2* canvasPos) {
    Node* zone = zone_.get();
    if (!zone || templatePath.empty()) return nullptr;
    auto created =
        platform::TemplateLoader(platform::Engine::get().resources()).instantiate(templatePath);
    if (!created) return nullptr;
    Node* node = zone->addChild(std::move(created));
    if (canvasPos) node->setCanvasPosition(*canvasPos);
    return node;
}

void PlayFeedback::popRiseAndFade(Node& node, float holdSec, float riseUnits, float scale) {
    platform::NodeTweens tweens = tween(node);
    node.rect().scale = {0.4f * scale, 0.4f * scale};
    tweens.scale({scale, scale}, kPopSec).setEase(platform::Ease::OutBack);
    const float y = node.localPosition().y;
    tweens.moveLocalY(y + riseUnits, holdSec + kFadeSec)
        .setDelay(kPopSec)
        .setEase(platform::Ease::OutCubic);
    // The callbacks run in later frames, so they hold handles and check them rather than keep raw
    // pointers. A node without a CanvasGroup does not fade but is still destroyed on time.
    const platform::Handle<platform::CanvasGroup> group(node.getComponent<platform::CanvasGroup>());
    const platform::Handle<Node> self(&node);
    tweens
        .value(1.f, 0.f, kFadeSec,
               [group](float alpha) {
                   if (platform::CanvasGroup* g = group.get()) g->alpha = alpha;
               })
        .setDelay(kPopSec + holdSec)
        .setEase(platform::Ease::Linear)
        .setOnComplete([self] {
            if (Node* n = self.get()) n->destroy();
        });
}

void PlayFeedback::showClear(int lines, int points, platform::Vec2 canvasCentre, int streak) {
    constexpr float kRiseUnits = 90.f;
    if (Node* label = spawn(pointsTemplate_, &canvasCentre)) {
        if (auto* text = label->getComponentInChildren<platform::Text>(true))
            text->setText("+" + std::to_string(points));
        // Points of a top row would rise into the header: they start low enough not to.
        if (platform::OverlayLane* lane = platform::OverlayLane::find()) {
            const platform::Rect room = lane->room();
            // The highest centre from which the label, after its full rise, still ends inside the
            // room. With the room's top at 600 and a label 80 high that is 600 - 40 - 90 = 470, so
            // a clear centred at 550 starts at 470.
            const float highest = room.y + room.h - label->rect().sizeDelta.y * 0.5f - kRiseUnits;
            if (canvasCentre.y > highest) label->setCanvasPosition({canvasCentre.x, highest});
        }
        popRiseAndFade(*label, 0.35f, kRiseUnits);
    }
    // A key also means at least 2 lines, so the scale below starts at 1; 3 lines give 1.12, and 5
    // or more give 1.36.
    const std::string key = praiseKey(lines);
    // A bigger clear is praised bigger.
    if (!key.empty())
        notice(praiseTemplate_, key, {}, 0.6f,
               1.f + 0.12f * static_cast<float>(std::min(lines, 5) - 2));
    if (streak >= 2) notice(comboTemplate_, "TxtCombo", {std::to_string(streak)}, 0.8f, 1.f);
}

void PlayFeedback::showBoardClear(platform::Vec2 canvasCentre) {
    notice(boardClearTemplate_, "TxtBoardClear", {}, 1.2f, 1.f);
    // Stars from the emptied board, unless motion is to stay calm.
    Node* zone = particles_.get();
    if (reducedMotion() || !zone || boardClearBurst_.empty()) return;
    auto created =
        platform::TemplateLoader(platform::Engine::get().resources()).instantiate(boardClearBurst_);
    if (!created) return;
    Node* burst = zone->addChild(std::move(created));
    burst->setCanvasPosition(canvasCentre);
    if (auto* effect = burst->getComponent<ParticleAutoDestruction>()) effect->play();
    PlayOneShotClip(boardClearSound_);
}

void PlayFeedback::showNewBest() {
    notice(newBestTemplate_, "TxtNewBest", {}, 1.1f, 1.f);
    PlayOneShotClip(newBestSound_);
}

}  // namespace Norvane::Kestrune
