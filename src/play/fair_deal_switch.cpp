#include "play/fair_deal_switch.h"

#include "appearance/audio_manager.h"
#include "platform/core/journal.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"

namespace Norvane::Kestrune {

namespace {
// Placed with the other switches of the panel, a moment after it shows.
constexpr float kInitDelaySec = 0.1f;
}  // namespace

FairDealRule FairDealSwitch::rule() {
    const int stored = platform::Engine::get().prefs().getInt(kPrefKey, 0);
    if (stored == static_cast<int>(FairDealRule::onePieceFits)) return FairDealRule::onePieceFits;
    if (stored == static_cast<int>(FairDealRule::allPiecesPlace))
        return FairDealRule::allPiecesPlace;
    return FairDealRule::off;
}

bool FairDealSwitch::isOn() {
    return rule() != FairDealRule::off;
}

void FairDealSwitch::setOn(bool on) {
    // Switching on keeps a stronger rule set in the prefs; the switch itself offers the first.
    if (on == isOn()) return;
    platform::Engine::get().prefs().setInt(kPrefKey, on ? 1 : 0);
    platform::journal().record("fair_deal", {{"enabled", on}});
}

void FairDealSwitch::onEnable() {
    invoke("initFairDealStatus", kInitDelaySec, [this] { placeKnob(isOn()); });
}

void FairDealSwitch::OnToggleStatusChanged(bool status) {
    if (auto* audio = AudioManager::instance()) audio->PlayButtonClickSound();
    setOn(status);
}

}  // namespace Norvane::Kestrune
