/*
 * Plays clips and music through functions on the JavaScript side. This side remembers only whether
 * music counts as on and which unknown clip names were already reported. A device exists only
 * after a successful open, and its destructor closes the audio again.
 */
#include "platform/web/web_audio_device.h"

#include <algorithm>

#include "platform/core/log.h"

// In web_audio.js.
extern "C" {
int kestrune_web_audio_open();
void kestrune_web_audio_close();
int kestrune_web_audio_load_clip(const char* name, const int16_t* samples, int frames, int channels,
                                 int rate);
int kestrune_web_audio_play_clip(const char* name, float volume);
int kestrune_web_audio_clips_playing();
void kestrune_web_audio_start_music(const char* recipe, float volume);
void kestrune_web_audio_stop_music();
void kestrune_web_audio_set_paused(int paused);
void kestrune_web_audio_set_visible(int visible);
}

namespace platform {

// On failure the result is null and whyNot holds the reason; on success whyNot is left untouched.
std::unique_ptr<WebAudioDevice> WebAudioDevice::open(std::string& whyNot) {
    if (!kestrune_web_audio_open()) {
        whyNot = "this browser has no Web Audio";
        return nullptr;
    }
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice());
}

WebAudioDevice::~WebAudioDevice() {
    kestrune_web_audio_close();
}

void WebAudioDevice::loadClip(const std::string& name, Pcm pcm) {
    // The tests run left to right, so frameCount() is asked only once the channel count is 1 to 8
    // and the rate is positive.
    if (pcm.channels < 1 || pcm.channels > 8 || pcm.sampleRate <= 0 || pcm.frameCount() == 0) {
        logWarning("audio: clip '" + name + "' is empty or malformed; not loaded");
        return;
    }
    // The pointer is into pcm, which is gone once loadClip returns, so the JavaScript side may not
    // keep it.
    if (!kestrune_web_audio_load_clip(name.c_str(), pcm.samples.data(), pcm.frameCount(),
                                      pcm.channels, pcm.sampleRate)) {
        logWarning("audio: clip '" + name + "' at " + std::to_string(pcm.sampleRate) +
                   " Hz is refused by the browser; not loaded");
        return;
    }
    // A loaded name may be reported again, should playing it fail later.
    reportedUnknown_.erase(name);
}

void WebAudioDevice::playClip(const std::string& name, float volume) {
    // A nonzero result means the clip was accepted. Volume is held to 0 to 1: 1.4 plays as 1 and
    // -0.2 as 0.
    if (kestrune_web_audio_play_clip(name.c_str(), std::clamp(volume, 0.0f, 1.0f))) return;
    // Once per name: a missing clip is a data problem, not worth a line per tap.
    if (reportedUnknown_.insert(name).second) logWarning("audio: no clip named '" + name + "'");
}

void WebAudioDevice::startMusic(std::unique_ptr<MusicGenerator> music, float volume) {
    if (!music) {
        logWarning("audio: startMusic without music; stopping instead");
        stopMusic();
        return;
    }
    // Set before the silent check, so both paths below leave the music counted as on.
    musicOn_ = true;
    if (music->silent()) {
        // Nothing to render; the game still counts the music as on, as with a silent tune.
        kestrune_web_audio_stop_music();
        return;
    }
    // Only the recipe's text and the volume cross over; the generator itself is destroyed when
    // this method returns.
    kestrune_web_audio_start_music(music->recipe().dump().c_str(), std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioDevice::stopMusic() {
    musicOn_ = false;
    kestrune_web_audio_stop_music();
}

bool WebAudioDevice::clipsPlaying() const {
    return kestrune_web_audio_clips_playing() != 0;
}

void WebAudioDevice::setOutputPaused(bool paused) {
    // A suspended context wakes no audio thread at all.
    kestrune_web_audio_set_paused(paused ? 1 : 0);
}

// A free function: it needs no device object.
void setWebAudioVisible(bool visible) {
    kestrune_web_audio_set_visible(visible ? 1 : 0);
}

// The browser's backend, chosen at link time as the text painter is.
std::unique_ptr<AudioDevice> openAudioDevice(bool wantReal) {
    // The lambda turns the result of open into the base type and passes a null and its reason
    // through unchanged.
    return realOrSilentAudio(
        wantReal,
        [](std::string& whyNot) -> std::unique_ptr<AudioDevice> {
            return WebAudioDevice::open(whyNot);
        },
        "Web Audio; sound starts with the first touch");
}

}  // namespace platform
