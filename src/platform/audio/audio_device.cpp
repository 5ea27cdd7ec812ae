/*
 * Tries the SDL2_mixer device only when real sound is wanted; a refusal and a failed open both end
 * in SilentAudio, so the caller gets a usable device either way.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/sdl_mixer_audio.h"
#include "platform/audio/silent_audio.h"
#include "platform/core/log.h"

namespace platform {

std::unique_ptr<AudioDevice> openAudioDevice(bool wantReal) {
    if (!wantReal) {
        logInfo("audio: silent, as asked");
        return std::make_unique<SilentAudio>();
    }
    std::string whyNot;
    if (auto real = SdlMixerAudio::open(whyNot)) {
        logInfo("audio: playing through SDL2_mixer at 44100 Hz stereo");
        return real;
    }
    logWarning("audio: playing silently (" + whyNot + ")");
    return std::make_unique<SilentAudio>();
}

}  // namespace platform
