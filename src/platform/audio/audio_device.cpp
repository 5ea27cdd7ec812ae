/*
 * Opens the desktop's sound output: hands an SDL2_mixer opener to realOrSilentAudio(), which
 * settles between it and silence.
 */
#include "platform/audio/audio_device.h"

#include "platform/audio/sdl_mixer_audio.h"

namespace platform {

std::unique_ptr<AudioDevice> openAudioDevice(bool wantReal) {
    return realOrSilentAudio(
        wantReal,
        [](std::string& whyNot) -> std::unique_ptr<AudioDevice> {
            return SdlMixerAudio::open(whyNot);
        },
        "SDL2_mixer at 44100 Hz stereo");
}

}  // namespace platform
