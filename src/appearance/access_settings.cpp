/*
 * Keeps four on-or-off settings in the prefs as 0 or 1 and passes their effects on to the engine.
 * A read turns the enum into a key, looks up the stored value and otherwise works out a default.
 * Nothing is cached here, so a write stores first and then rebuilds the look from fresh reads.
 */
#include "appearance/access_settings.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/services/app_services.h"
#include "platform/tween/tween.h"

namespace Norvane::Kestrune {

std::string_view accessPrefsKey(AccessSetting setting) {
    switch (setting) {
        case AccessSetting::Shapes:
            return "ShapesOnBlocks";
        case AccessSetting::ReducedMotion:
            return "ReducedMotion";
        case AccessSetting::LargeText:
            return "LargeText";
        case AccessSetting::Vibration:
            return "Vibration";
    }
    return "";
}

namespace {

// Worked out on each read and not stored, so an unset choice keeps following the device.
bool defaultFor(AccessSetting setting) {
    platform::AppServices& app = platform::Engine::get().app();
    switch (setting) {
        case AccessSetting::ReducedMotion:
            return app.prefersReducedMotion();
        case AccessSetting::Vibration:
            return app.canVibrate();
        default:
            return false;
    }
}

}  // namespace

bool accessSetting(AccessSetting setting) {
    // With no engine there are no prefs or device to ask, so even the device-led settings read as
    // off.
    if (!platform::Engine::exists()) return false;
    const std::string key(accessPrefsKey(setting));
    platform::PrefsStore& prefs = platform::Engine::get().prefs();
    // Tested before getInt, whose fallback of 0 would look like a stored "off".
    if (!prefs.hasKey(key)) return defaultFor(setting);
    const int value = prefs.getInt(key, 0);
    if (value != 0 && value != 1) {
        // Only 0 and 1 are ever written: anything else is someone else's edit.
        platform::logWarning("prefs: " + key + " = " + std::to_string(value) +
                             " is not 0 or 1; the default is used");
        // A stored 2, for instance, ends here; it stays in the prefs, so the warning returns on
        // each read until a choice is stored.
        return defaultFor(setting);
    }
    return value == 1;
}

void setAccessSetting(AccessSetting setting, bool on) {
    platform::PrefsStore& prefs = platform::Engine::get().prefs();
    prefs.setInt(std::string(accessPrefsKey(setting)), on ? 1 : 0);
    prefs.save();
    // Must follow setInt, because it reads the settings back from the prefs.
    applyAccessSettings();
}

void applyAccessSettings() {
    platform::DrawLook look;
    look.spriteVariant = accessSetting(AccessSetting::Shapes) ? "_sym" : "";
    look.textScale = accessSetting(AccessSetting::LargeText) ? kLargeTextScale : 1.f;
    look.particleShare = reducedMotion() ? kReducedMotionParticleShare : 1.f;
    platform::Engine::get().setDrawLook(look);
    platform::Engine::get().tweens().setMotionCapSec(reducedMotion() ? kReducedMotionMaxSec : 0.f);
}

bool reducedMotion() {
    return accessSetting(AccessSetting::ReducedMotion);
}

}  // namespace Norvane::Kestrune
