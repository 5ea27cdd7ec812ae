/*
 * Keeps the sound and music switches in step between memory, the prefs and whoever listens. One
 * AudioManager registers itself as the shared instance, loads both switches when enabled, and on
 * each toggle updates its field, stores it and raises the matching event. BackgroundMusic reads
 * the stored switch once at awake to start the track, then follows the music event while it is
 * enabled.
 */
#include "appearance/audio_manager.h"

#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/services/audio.h"
#include "platform/templates/template_fields.h"

namespace Norvane::Kestrune {

using platform::Engine;

platform::Handle<AudioManager> AudioManager::_instance;
BoolEvent AudioManager::OnSoundStatusChangedEvent;
BoolEvent AudioManager::OnMusicStatusChangedEvent;

namespace {

// The stored switches hold the inverse of their names: 0 is on, and an absent key reads as on.
bool storedOn(const char* key) {
    return Engine::get().prefs().getInt(key, 0) == 0;
}
void storeOn(const char* key, bool on) {
    Engine::get().prefs().setInt(key, on ? 0 : 1);
}

}  // namespace

AudioManager* AudioManager::instance() {
    // Searches the scene when no instance is registered, so callers can get the manager before its
    // awake has run. Without an engine the result is null.
    if (!_instance && Engine::exists()) {
        AudioManager* found = Engine::get().scene().root().getComponentInChildren<AudioManager>();
        if (found) _instance = platform::Handle<AudioManager>(found);
    }
    return _instance.get();
}

void AudioManager::readFields(const platform::TemplateFields& f) {
    SFX_ButtonClick = f.getString("SFX_ButtonClick", SFX_ButtonClick);
    SFX_BlockPlace = f.getString("SFX_BlockPlace", SFX_BlockPlace);
    SFX_GameOver = f.getString("SFX_GameOver", SFX_GameOver);
}

void AudioManager::awake() {
    // A second manager on another node removes its whole node and leaves the first registered.
    // Comparing nodes lets through a manager that instance() had already found before its awake.
    if (_instance && &_instance->node() != &node()) {
        node().destroy();
        return;
    }
    _instance = platform::Handle<AudioManager>(this);
}

void AudioManager::onEnable() {
    initAudioStatus();
}

void AudioManager::onDestroy() {
    // A duplicate being destroyed must not clear the registration of the manager that stays.
    if (_instance.get() == this) _instance.reset();
}

void AudioManager::initAudioStatus() {
    isSoundEnabled = storedOn("isSoundEnabled");
    isMusicEnabled = storedOn("isMusicEnabled");
    // Only "off" is announced. Raising true for music would make an already subscribed
    // BackgroundMusic stop and restart the track it began in awake.
    if (!isSoundEnabled) OnSoundStatusChangedEvent.raise(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.raise(false);
}

void AudioManager::ToggleSoundStatus(bool state) {
    isSoundEnabled = state;
    storeOn("isSoundEnabled", state);
    // Raised last, so a subscriber that reads the field or the prefs already finds the new state.
    OnSoundStatusChangedEvent.raise(state);
}

void AudioManager::ToggleMusicStatus(bool state) {
    isMusicEnabled = state;
    storeOn("isMusicEnabled", state);
    OnMusicStatusChangedEvent.raise(state);
}

void AudioManager::PlayButtonClickSound() {
    if (isSoundEnabled && !SFX_ButtonClick.empty()) Engine::get().audio().playClip(SFX_ButtonClick);
}

void AudioManager::PlayOneShotClip(const std::string& clip) {
    if (isSoundEnabled && !clip.empty()) Engine::get().audio().playClip(clip);
}

void BackgroundMusic::awake() {
    // The track never starts by itself: only a stored "on" starts it.
    if (storedOn("isMusicEnabled")) Engine::get().audio().startMusic();
}

void BackgroundMusic::onEnable() {
    subscription_ = AudioManager::OnMusicStatusChangedEvent.add(
        [this](bool status) { AudioManager_OnMusicStatusChangedEvent(status); });
}

void BackgroundMusic::onDisable() {
    AudioManager::OnMusicStatusChangedEvent.remove(subscription_);
    subscription_ = 0;
}

void BackgroundMusic::onDestroy() {
    // Tokens start at 1, so 0 means not subscribed, and after onDisable there is nothing left to
    // remove.
    if (subscription_) AudioManager::OnMusicStatusChangedEvent.remove(subscription_);
    subscription_ = 0;
    Engine::get().audio().stopMusic();
}

void BackgroundMusic::AudioManager_OnMusicStatusChangedEvent(bool status) {
    auto& audio = Engine::get().audio();
    if (status) {
        // From the beginning: a running track is stopped first.
        audio.stopMusic();
        audio.startMusic();
    } else {
        audio.stopMusic();
    }
}

}  // namespace Norvane::Kestrune
