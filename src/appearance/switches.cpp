/*
 * Ties the three settings switches to their managers in both directions. Shortly after being
 * enabled, each places its knob from the manager's current value; when the player flips it, it
 * plays a click and passes the new status to the manager, which stores and announces it.
 */
#include "appearance/switches.h"

#include "appearance/audio_manager.h"
#include "appearance/theme_manager.h"

namespace Norvane::Kestrune {

namespace {
// The knobs are placed a moment after the panel shows, once the managers have read the prefs.
constexpr float kInitDelaySec = 0.1f;
}  // namespace

void SoundButton::onEnable() {
    invoke("initSoundStatus", kInitDelaySec, [this] { initSoundStatus(); });
}

void SoundButton::initSoundStatus() {
    // Without a manager the knob stays where it is.
    if (AudioManager* audio = AudioManager::instance()) placeKnob(audio->isSoundEnabled);
}

void SoundButton::OnToggleStatusChanged(bool status) {
    AudioManager* audio = AudioManager::instance();
    if (!audio) return;
    // The click comes before the toggle because it obeys the old setting: switching sound off is
    // still heard, switching it on is silent.
    audio->PlayButtonClickSound();
    audio->ToggleSoundStatus(status);
}

void MusicButton::onEnable() {
    invoke("initMusicStatus", kInitDelaySec, [this] { initMusicStatus(); });
}

void MusicButton::initMusicStatus() {
    if (AudioManager* audio = AudioManager::instance()) placeKnob(audio->isMusicEnabled);
}

void MusicButton::OnToggleStatusChanged(bool status) {
    AudioManager* audio = AudioManager::instance();
    if (!audio) return;
    audio->PlayButtonClickSound();
    audio->ToggleMusicStatus(status);
}

void ThemeButton::onEnable() {
    invoke("initThemeStatus", kInitDelaySec, [this] { initThemeStatus(); });
}

void ThemeButton::initThemeStatus() {
    if (ThemeManager* theme = ThemeManager::instance()) placeKnob(theme->isDarkTheme);
}

void ThemeButton::OnToggleStatusChanged(bool status) {
    // The two managers are looked up independently, so a missing AudioManager costs the click but
    // not the theme change.
    if (AudioManager* audio = AudioManager::instance()) audio->PlayButtonClickSound();
    if (ThemeManager* theme = ThemeManager::instance()) theme->ToggleThemeStatus(status);
}

}  // namespace Norvane::Kestrune
