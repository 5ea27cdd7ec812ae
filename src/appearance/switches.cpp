/*
 * Connects four slide switches to the state they control. When enabled, each one sets its knob
 * from that state through placeKnob, which raises no change. A change made by the player arrives
 * in OnToggleStatusChanged, which asks for the click and passes the new status on. The sound,
 * music and theme switches wait a moment before asking their manager and leave the knob alone when
 * there is none, while the accessibility switch reads its setting at once.
 */
#include "appearance/switches.h"

#include "appearance/audio_manager.h"
#include "appearance/theme_manager.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/templates/template_fields.h"

namespace Norvane::Kestrune {

namespace {
// The knobs are placed a moment after the panel shows, once the managers have read the prefs.
constexpr float kInitDelaySec = 0.1f;
}  // namespace

void SoundButton::onEnable() {
    invoke("initSoundStatus", kInitDelaySec, [this] { initSoundStatus(); });
}

void SoundButton::initSoundStatus() {
    if (AudioManager* audio = AudioManager::instance()) placeKnob(audio->isSoundEnabled);
}

void SoundButton::OnToggleStatusChanged(bool status) {
    AudioManager* audio = AudioManager::instance();
    if (!audio) return;
    // The click is requested before the status changes, so switching sound off still asks for it
    // while sound is on.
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
    // The two managers are looked up separately, so the theme still changes when there is no audio
    // manager to click.
    if (AudioManager* audio = AudioManager::instance()) audio->PlayButtonClickSound();
    if (ThemeManager* theme = ThemeManager::instance()) theme->ToggleThemeStatus(status);
}

void AccessSwitch::readFields(const platform::TemplateFields& f) {
    ToggleButton::readFields(f);
    const std::string name = f.getString("setting", "Shapes");
    static const std::pair<const char*, AccessSetting> kNames[] = {
        {"Shapes", AccessSetting::Shapes},
        {"ReducedMotion", AccessSetting::ReducedMotion},
        {"LargeText", AccessSetting::LargeText},
        {"Vibration", AccessSetting::Vibration}};
    bool known = false;
    for (const auto& [n, s] : kNames)
        if (name == n) setting = s, known = true;
    // A name outside the table is reported and leaves `setting` at the value it had, which is
    // Shapes unless something changed it earlier.
    if (!known) f.complain("setting", "expected Shapes, ReducedMotion, LargeText or Vibration");
    f.reference("row", row_, platform::PathFrom::TemplateRoot);
}

void AccessSwitch::onEnable() {
    // Only the vibration switch may hide its row, and only if the template gave one; the knob is
    // placed either way.
    if (setting == AccessSetting::Vibration && !platform::Engine::get().app().canVibrate())
        if (platform::Node* row = row_.get()) row->setActive(false);
    placeKnob(accessSetting(setting));
}

void AccessSwitch::OnToggleStatusChanged(bool status) {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayButtonClickSound();
    setAccessSetting(setting, status);
    // A phone buzzes once as the vibration comes on, so the player knows what it feels like.
    if (setting == AccessSetting::Vibration && status)
        platform::Engine::get().app().vibrate(kVibrateDropMs);
}

}  // namespace Norvane::Kestrune
