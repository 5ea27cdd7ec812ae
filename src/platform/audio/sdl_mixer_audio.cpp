/*
 * Plays clips and music through SDL2_mixer. Clips are converted to the device format once, at
 * load, and then played from memory the mixer borrows; music is pulled in blocks by a hook on
 * SDL's audio thread. The device may close and reopen many times, while the clips, the music and
 * the wish to have it playing outlast each closing. Playing a clip or starting music therefore
 * reopens the device first.
 */
#include "platform/audio/sdl_mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {
namespace {
constexpr int kBufferFrames = 2048;  // ~46 ms: half the wake-ups of 1024, taps still prompt

// Resamples and remixes a clip to the device's rate and channel count.
bool convertToDevice(Pcm& pcm, std::string& error) {
    SDL_AudioCVT cvt;
    // SDL answers negative for a conversion it cannot do and zero when the clip already has the
    // device's format.
    const int built =
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate,
                          AUDIO_S16SYS, SdlMixerAudio::kChannels, SdlMixerAudio::kSampleRate);
    if (built < 0) {
        error = SDL_GetError();
        return false;
    }
    if (built == 0) return true;
    const int bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
    // SDL converts in place, so the buffer needs room for the largest intermediate size,
    // `len_mult` times the input. One second of 22.05 kHz mono, 44,100 bytes, grows to about
    // 176,400.
    std::vector<int16_t> buffer(static_cast<std::size_t>(bytes) * cvt.len_mult / sizeof(int16_t) +
                                1);
    std::copy(pcm.samples.begin(), pcm.samples.end(), buffer.begin());
    cvt.buf = reinterpret_cast<Uint8*>(buffer.data());
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // `len_cvt` is the length actually produced; without the cut, leftover working space would
    // play as part of the clip.
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(int16_t));
    pcm.samples = std::move(buffer);
    pcm.sampleRate = SdlMixerAudio::kSampleRate;
    pcm.channels = SdlMixerAudio::kChannels;
    return true;
}

// Maps 0-1 to the mixer's 0-128 scale, so 0.5 gives 64; values outside the range are clamped.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// The destructor body runs before `pcm` is destroyed, so the chunk is released while its samples
// still exist.
SdlMixerAudio::Clip::~Clip() {
    // Freeing a chunk halts the channels still playing it.
    if (chunk) mix->freeChunk(chunk);
}

bool SdlMixerAudio::openMixer(const MixerLibrary& mix, std::string& whyNot) {
    // No format changes allowed: SDL converts for the hardware, so clips and music are always
    // 44.1 kHz 16-bit stereo on our side.
    if (mix.openAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        whyNot = std::string("no audio device: ") + Mix_GetError();
        return false;
    }
    mix.allocateChannels(kMixChannels);
    return true;
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string& whyNot) {
    const MixerLibrary* mix = mixerLibrary(whyNot);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    if (!openMixer(*mix, whyNot)) {
        // Balances the init above, since no object exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio(*mix));
    audio->open_ = true;
    return audio;
}

SdlMixerAudio::~SdlMixerAudio() {
    // Closing first detaches the hook, so the audio thread cannot reach `music_` while it is
    // destroyed.
    close();
    clips_.clear();
    music_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Cuts off sounding clips but leaves `musicOn_` alone, which is how `reopen()` knows to attach the
// music again.
void SdlMixerAudio::close() {
    if (!open_) return;
    mix_.hookMusic(nullptr, nullptr);
    mix_.haltChannel(-1);
    mix_.closeAudio();
    open_ = false;
}

bool SdlMixerAudio::reopen() {
    if (open_) return true;
    std::string whyNot;
    if (!openMixer(mix_, whyNot)) {
        if (!reportedReopen_) logWarning("audio: cannot open the device again: " + whyNot);
        reportedReopen_ = true;
        return false;
    }
    open_ = true;
    if (musicOn_ && music_) mix_.hookMusic(&SdlMixerAudio::mixMusic, this);
    return true;
}

void SdlMixerAudio::loadClip(const std::string& name, Pcm pcm) {
    if (pcm.channels < 1 || pcm.channels > 8 || pcm.sampleRate <= 0 || pcm.frameCount() == 0) {
        logWarning("audio: clip '" + name + "' is empty or malformed; not loaded");
        return;
    }
    std::string error;
    if (!convertToDevice(pcm, error)) {
        logWarning("audio: clip '" + name + "' cannot be converted for the device: " + error);
        return;
    }
    auto clip = std::make_unique<Clip>();
    clip->mix = &mix_;
    // Moved in before the chunk is made, because the chunk points straight into these samples.
    clip->pcm = std::move(pcm);
    clip->chunk =
        mix_.quickLoadRaw(reinterpret_cast<Uint8*>(clip->pcm.samples.data()),
                          static_cast<Uint32>(clip->pcm.samples.size() * sizeof(int16_t)));
    if (!clip->chunk) {
        logWarning("audio: clip '" + name + "' not loaded: " + Mix_GetError());
        return;
    }
    // Loading a name again destroys the earlier clip, which also stops it sounding.
    clips_[name] = std::move(clip);
    reportedUnknown_.erase(name);
}

void SdlMixerAudio::playClip(const std::string& name, float volume) {
    const auto it = clips_.find(name);
    if (it == clips_.end()) {
        // Once per name: a missing clip is a data problem, not worth a line per tap.
        if (reportedUnknown_.insert(name).second) logWarning("audio: no clip named '" + name + "'");
        return;
    }
    if (!reopen()) return;
    int channel = mix_.groupAvailable(-1);
    if (channel < 0) channel = mix_.groupOldest(-1);  // all busy: the oldest one-shot gives way
    if (channel < 0) return;
    // Set before playing, or the clip could begin at the volume left by the channel's previous
    // one.
    mix_.volume(channel, mixVolume(volume));
    // Zero extra loops plays it once; -1 sets no time limit.
    mix_.playChannelTimed(channel, it->second->chunk, 0, -1);
}

// Runs on SDL's audio thread and fills the whole stream. A stereo frame takes 4 bytes, so 8192
// bytes ask for 2048 frames.
void SdlMixerAudio::mixMusic(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlMixerAudio*>(self);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const int frames = bytes / static_cast<int>(kChannels * sizeof(int16_t));
    audio->music_->render(samples, frames);
    if (audio->musicVolume_ < 1.0f) {
        // Fixed point: this runs for every sample the music plays.
        const int32_t gain = static_cast<int32_t>(std::lround(audio->musicVolume_ * 32768.0f));
        // Adding 16384, half of 32768, rounds to nearest: at volume 0.5 the gain is 16384 and a
        // sample of 1000 becomes 500. The product stays within 32 bits because the gain never
        // exceeds 32768.
        for (int i = 0; i < frames * kChannels; ++i)
            samples[i] = static_cast<int16_t>((samples[i] * gain + 16384) >> 15);
    }
}

void SdlMixerAudio::startMusic(std::unique_ptr<MusicGenerator> music, float volume) {
    // Detaching the hook waits for the audio thread, so the music is no longer in use.
    mix_.hookMusic(nullptr, nullptr);
    musicOn_ = false;
    if (!music) logWarning("audio: startMusic without music; stopping instead");
    if (music && music->sampleRate() != kSampleRate) {
        logWarning("audio: music at " + std::to_string(music->sampleRate()) +
                   " Hz would play at the wrong speed; not started");
        music.reset();
    }
    if (!music) return;
    if (music_ && music_->recorded() && music_->loopFrames() == music->loopFrames()) {
        music_->rewind();  // the same tune, already recorded
    } else {
        music_ = std::make_unique<MusicLoop>(std::move(music));
    }
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Set before `reopen()`, so if the device cannot open now, a later successful reopening still
    // starts the music.
    musicOn_ = true;
    if (reopen()) mix_.hookMusic(&SdlMixerAudio::mixMusic, this);
}

void SdlMixerAudio::stopMusic() {
    if (open_) mix_.hookMusic(nullptr, nullptr);
    musicOn_ = false;
}

bool SdlMixerAudio::clipsPlaying() const {
    return open_ && mix_.playing(-1) > 0;
}

// Unpausing picks the music up again if it was on; clips cut off by the pause do not resume.
void SdlMixerAudio::setOutputPaused(bool paused) {
    // Closed while quiet: a paused device would keep SDL's audio thread waking to play silence.
    if (paused)
        close();
    else
        reopen();
}

}  // namespace platform
