/*
 * Joins the look-and-sound code to the platform in two places: one function hands its component
 * types to the registry, the other writes the current settings into a JSON state. Neither keeps
 * anything between calls.
 */
#include "appearance/appearance_hooks.h"

#include "appearance/access_settings.h"
#include "appearance/audio_manager.h"
#include "appearance/sound_settings.h"
#include "appearance/switches.h"
#include "appearance/theme_handlers.h"
#include "appearance/theme_manager.h"
#include "platform/engine.h"
#include "platform/services/app_services.h"
#include "platform/services/audio.h"
#include "platform/templates/component_registry.h"

namespace Norvane::Kestrune {

void registerAppearanceComponents(platform::ComponentRegistry& r) {
    r.add<AudioManager>();
    r.add<BackgroundMusic>();
    r.add<ThemeManager>();
    r.add<ThemeSpriteHandler>();
    r.add<ThemeTextHandler>();
    r.add<ThemeCameraHandler>();
    r.add<ThemeSpriteSwap>();
    r.add<ThemeChildSwap>();
    r.add<SoundButton>();
    r.add<MusicButton>();
    r.add<ThemeButton>();
    r.add<AccessSwitch>();
}

void describeAppearanceState(nlohmann::json& s) {
    s["theme"] = ThemeManager::currentIsDark() ? "dark" : "light";
    s["sound"] = SoundSettings::soundEnabled();
    s["music"] = SoundSettings::musicEnabled();
    // Asked of the audio service, not the switch, so it can differ from "music".
    s["music_playing"] = platform::Engine::get().audio().musicPlaying();
    // Indexing a missing key inserts a null, which becomes an object at the first keyed write
    // below.
    nlohmann::json& settings = s["settings"];
    settings["shapes"] = accessSetting(AccessSetting::Shapes);
    settings["reducedMotion"] = accessSetting(AccessSetting::ReducedMotion);
    settings["largeText"] = accessSetting(AccessSetting::LargeText);
    settings["vibration"] = accessSetting(AccessSetting::Vibration);
    // Reported separately because a stored 1 makes "vibration" true even on a device that cannot
    // vibrate.
    settings["canVibrate"] = platform::Engine::get().app().canVibrate();
}

}  // namespace Norvane::Kestrune
