/*
 * Stands in for a sound device by dropping clips and remembering only whether music is on, and
 * chooses at startup between that and a real backend.
 */
#include "platform/audio/silent_audio.h"

#include "platform/audio/audio_device.h"
#include "platform/core/log.h"

namespace platform {

void SilentAudio::loadClip(const std::string& /*name*/, Pcm /*pcm*/) {}

void SilentAudio::playClip(const std::string& /*name*/, float /*volume*/) {}

void SilentAudio::startMusic(std::unique_ptr<MusicGenerator> music, float /*volume*/) {
    if (!music) logWarning("audio: startMusic without music; stopping instead");
    // A null generator counts as stopping, matching the real backend.
    musicPlaying_ = music != nullptr;
}

std::unique_ptr<AudioDevice> realOrSilentAudio(bool wantReal, RealAudioOpener openReal,
                                               const std::string& playingAs) {
    if (!wantReal) {
        logInfo("audio: silent, as asked");
        return std::make_unique<SilentAudio>();
    }
    std::string whyNot;
    // An opener that fails returns null and leaves its reason in `whyNot`, so the caller always
    // gets a usable device.
    if (auto real = openReal(whyNot)) {
        logInfo("audio: playing through " + playingAs);
        return real;
    }
    logWarning("audio: playing silently (" + whyNot + ")");
    return std::make_unique<SilentAudio>();
}

}  // namespace platform
