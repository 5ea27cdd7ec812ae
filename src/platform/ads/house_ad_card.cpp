/*
 * Drives a full-screen ad card and a banner of rotating tips from elapsed time. The card adds up
 * frame time in update, derives from it when it may close and when the reward is due, and redraws
 * its face in refresh. The close button and the timed end both go through close, which marks the
 * card closed and leaves its removal to whoever set onClosed. The banner shows a tip, fades it in
 * frame by frame and schedules the next with a delayed call.
 */
#include "platform/ads/house_ad_card.h"

#include <algorithm>
#include <cmath>

#include "platform/core/easing.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/time/clock.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr float kEnterSec = 0.35f;
constexpr float kFadeSec = 0.2f;

// Rounds up, so a countdown reads 1 until its time is gone: 1.2 gives "2" and 0.3 gives "1". The
// small subtraction keeps 2.00001 from showing as 3, and a negative rest shows as 0.
std::string wholeSeconds(float sec) {
    return std::to_string(std::max(0, static_cast<int>(std::ceil(sec - 1e-4f))));
}

}  // namespace

void HouseAdCard::readFields(const TemplateFields& f) {
    kind = f.getString("kind", "interstitial") == "rewarded" ? Kind::Rewarded : Kind::Interstitial;
    f.reference("panel", panel_);
    f.reference("close", close_);
    f.reference("close", closeImage_);
    f.reference("closeIcon", closeIcon_);
    f.reference("countdown", countdownNode_);
    f.reference("countdown", countdown_);
    f.reference("ring", ring_);
    f.reference("ringText", ringText_);
    f.reference("watching", watching_);
    f.reference("done", done_);
    f.reference("variants", variants_);
}

void HouseAdCard::start() {
    if (kind == Kind::Interstitial) pickVariant();
    if (Node* d = done_.get()) d->setActive(false);
    refresh();
}

void HouseAdCard::pickVariant() {
    Node* v = variants_.get();
    if (!v || v->children().empty()) return;
    // One invitation per card, taken in turn through the frames, so no random draw of the game
    // is spent on it.
    const size_t pick = Engine::get().clock().frame() % v->children().size();
    for (size_t i = 0; i < v->children().size(); ++i) v->children()[i]->setActive(i == pick);
}

bool HouseAdCard::closable() const {
    if (closed_) return false;
    // A rewarded card can be closed from the start, at the price of the reward; an interstitial
    // has to wait out closeAfterSec.
    return kind == Kind::Rewarded || elapsedSec_ >= closeAfterSec;
}

void HouseAdCard::update(float dtSec) {
    if (closed_) return;
    elapsedSec_ += dtSec;
    if (kind == Kind::Rewarded && !earned_ && elapsedSec_ >= watchSec) {
        // Set before the callback, so the reward is raised once however many frames follow.
        earned_ = true;
        if (onEarned) onEarned();
        if (Node* w = watching_.get()) w->setActive(false);
        if (Node* d = done_.get()) d->setActive(true);
        if (Text* t = ringText_.get()) t->node().setActive(false);
    }
    // With the default fields the reward comes at 5 s and the card closes itself at 6.2 s.
    if (kind == Kind::Rewarded && earned_ && elapsedSec_ >= watchSec + doneHoldSec) {
        close();
        // onClosed may have torn the card down, so it is not redrawn after that.
        return;
    }
    refresh();
    Engine::get().requestFrame();
}

void HouseAdCard::refresh() {
    const float enter = std::clamp(elapsedSec_ / kEnterSec, 0.f, 1.f);
    if (Node* p = panel_.get()) {
        // Grows from 0.86 to 1, passing 1 briefly because OutBack overshoots.
        const float s = 0.86f + 0.14f * applyEase(Ease::OutBack, enter);
        p->rect().scale = {s, s};
    }
    if (auto* g = node().getComponent<CanvasGroup>())
        g->alpha = std::clamp(elapsedSec_ / kFadeSec, 0.f, 1.f);

    const bool canClose = closable();
    if (Button* b = close_.get()) b->interactable = canClose;
    if (Image* img = closeImage_.get()) img->color.a = canClose ? 1.f : 0.55f;
    if (Node* icon = closeIcon_.get()) icon->setActive(canClose);
    if (kind == Kind::Interstitial) {
        if (Node* c = countdownNode_.get()) c->setActive(!canClose);
        if (Text* t = countdown_.get()) t->setText(wholeSeconds(closeAfterSec - elapsedSec_));
    } else {
        if (Node* c = countdownNode_.get()) c->setActive(false);
        // A watchSec of zero or less gives a full ring instead of a division by zero.
        const float progress = watchSec > 0 ? std::clamp(elapsedSec_ / watchSec, 0.f, 1.f) : 1.f;
        if (Image* r = ring_.get()) r->fillAmount = progress;
        if (Text* t = ringText_.get()) t->setText(wholeSeconds(watchSec - elapsedSec_));
    }
}

void HouseAdCard::OnAdCloseButtonPressed() {
    if (closable()) close();
}

void HouseAdCard::close() {
    // Set before the callback: closable and update both stop on it, so a second press cannot raise
    // onClosed again.
    closed_ = true;
    if (onClosed) onClosed(earned_);
}

bool HouseAdCard::callHandler(std::string_view name) {
    if (name != "OnAdCloseButtonPressed") return false;
    OnAdCloseButtonPressed();
    return true;
}

void HouseAdBanner::readFields(const TemplateFields& f) {
    f.reference("messages", messages_);
}

void HouseAdBanner::start() {
    shownInTurn_ = 0;
    show(0);
}

void HouseAdBanner::show(int index) {
    Node* m = messages_.get();
    if (!m || m->children().empty()) return;
    // Wraps around, so with 4 tips an index of 4 shows tip 0.
    current_ = index % static_cast<int>(m->children().size());
    for (size_t i = 0; i < m->children().size(); ++i)
        m->children()[i]->setActive(static_cast<int>(i) == current_);
    fadeSec_ = 0.f;
    // Each tip comes up once, then the last one stays: a game left alone on a screen goes
    // fully quiet instead of waking every few seconds for the next tip.
    ++shownInTurn_;
    // With 3 tips and a rotateSec of 8, tips come up at about 0, 8 and 16 s, and then nothing more
    // is scheduled.
    if (shownInTurn_ >= static_cast<int>(m->children().size())) return;
    // A delayed call, not a per-frame count: an idle game sleeps until the next tip.
    invoke("showNext", rotateSec, [this] { showNext(); });
}

void HouseAdBanner::update(float dtSec) {
    constexpr float kFadeInSec = 0.4f;
    // Once the fade is over no frame is requested, which lets the game go idle.
    if (fadeSec_ >= kFadeInSec) return;
    fadeSec_ += dtSec;
    Node* m = messages_.get();
    // The group sits on the tips' parent, so one alpha fades whichever tip is active.
    if (auto* g = m ? m->getComponent<CanvasGroup>() : nullptr)
        g->alpha = applyEase(Ease::OutCubic, std::clamp(fadeSec_ / kFadeInSec, 0.f, 1.f));
    Engine::get().requestFrame();
}

void HouseAdBanner::showNext() {
    show(current_ + 1);
}

}  // namespace platform
