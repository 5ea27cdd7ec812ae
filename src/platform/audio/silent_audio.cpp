/*
 * Music handed to startMusic is destroyed unplayed; only whether it was non-null is remembered.
 */
#include "platform/audio/silent_audio.h"

#include "platform/core/log.h"

namespace platform {

void SilentAudio::loadClip(const std::string& /*name*/, Pcm /*pcm*/) {}

void SilentAudio::playClip(const std::string& /*name*/, float /*volume*/) {}

void SilentAudio::startMusic(std::unique_ptr<MusicGenerator> music, float /*volume*/) {
    if (!music) logWarning("audio: startMusic without music; stopping instead");
    // Null clears the flag, just as stopMusic does.
    musicPlaying_ = music != nullptr;
}

}  // namespace platform
