/*
 * Links a settings toggle to the usage record: the stored choice places the knob, and a change is
 * saved, applied and journaled.
 */
#include "services/usage_record_switch.h"

#include "appearance/audio_manager.h"
#include "platform/analytics/analytics_services.h"
#include "platform/analytics/usage_record.h"
#include "platform/core/journal.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"

namespace Norvane::Plus {

namespace {
// Placed with the other switches of the panel, a moment after it shows.
constexpr float kInitDelaySec = 0.1f;
}  // namespace

bool UsageRecordSwitch::isRecordOn() {
    // The pref stores "off", so the default 0 means a player who never touched the switch has the
    // record on.
    return platform::Engine::get().prefs().getInt(kPrefKey, 0) == 0;
}

void UsageRecordSwitch::setRecordOn(bool on) {
    auto& engine = platform::Engine::get();
    engine.prefs().setInt(kPrefKey, on ? 0 : 1);
    engine.analytics().record().setEnabled(on);
    platform::journal().record("usage_record", {{"enabled", on}});
}

void UsageRecordSwitch::onEnable() {
    // The choice is read when the delay ends, so a change made meanwhile still shows.
    invoke("initUsageRecordStatus", kInitDelaySec, [this] { placeKnob(isRecordOn()); });
}

void UsageRecordSwitch::OnToggleStatusChanged(bool status) {
    if (auto* audio = Norvane::Kestrune::AudioManager::instance()) audio->PlayButtonClickSound();
    setRecordOn(status);
}

}  // namespace Norvane::Plus
