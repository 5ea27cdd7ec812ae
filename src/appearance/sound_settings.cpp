/*
 * Answers from the live AudioManager when there is one and otherwise from the prefs, so callers
 * work in scenes without a manager.
 */
#include "appearance/sound_settings.h"

#include "appearance/audio_manager.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/services/audio.h"

namespace Norvane::Kestrune {

bool SoundSettings::soundEnabled() {
    if (AudioManager* audio = AudioManager::instance()) return audio->isSoundEnabled;
    return platform::Engine::get().prefs().getInt("isSoundEnabled", 0) == 0;
}
bool SoundSettings::musicEnabled() {
    if (AudioManager* audio = AudioManager::instance()) return audio->isMusicEnabled;
    return platform::Engine::get().prefs().getInt("isMusicEnabled", 0) == 0;
}

void SoundSettings::PlayButtonClickSound() {
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlayButtonClickSound();
        return;
    }
    // Without a manager there is no configured clip name, so this uses "click", the same name
    // AudioManager has by default.
    if (soundEnabled()) platform::Engine::get().audio().playClip("click");
}

}  // namespace Norvane::Kestrune
