#include "appearance/sound_settings.h"

#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/services/audio.h"

namespace Norvane::Kestrune {

bool SoundSettings::soundEnabled() {
    return platform::Engine::get().prefs().getInt("isSoundEnabled", 0) == 0;
}
bool SoundSettings::musicEnabled() {
    return platform::Engine::get().prefs().getInt("isMusicEnabled", 0) == 0;
}

void SoundSettings::PlayButtonClickSound() {
    if (soundEnabled()) platform::Engine::get().audio().playClip("click");
}

}  // namespace Norvane::Kestrune
