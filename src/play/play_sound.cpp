/*
 * Plays sound effects through the engine's audio service; random picks go through PlayOneShotClip,
 * so both obey the sound setting.
 */
#include "play/play_sound.h"

#include "appearance/sound_settings.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/services/audio.h"

namespace Norvane::Kestrune {

void PlayOneShotClip(const std::string& clip) {
    if (clip.empty() || !SoundSettings::soundEnabled()) return;
    platform::Engine::get().audio().playClip(clip);
}

void PlayRandomClip(const std::vector<std::string>& clips) {
    if (clips.empty()) return;
    // The size must be an exclusive bound: three clips give 0, 1 or 2.
    const int pick = platform::Engine::get().random().range(0, static_cast<int>(clips.size()));
    PlayOneShotClip(clips[static_cast<size_t>(pick)]);
}

}  // namespace Norvane::Kestrune
