#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_device.h"

namespace platform {

// Plays through SDL2_mixer: 44.1 kHz stereo, 16 channels for overlapping clips, and the music
// streamed from its generator on SDL's audio thread.
class SdlMixerAudio final : public AudioDevice {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kMixChannels = 16;

    // Opens the device; nullptr (with the reason in `whyNot`) when there is none.
    static std::unique_ptr<SdlMixerAudio> open(std::string& whyNot);
    ~SdlMixerAudio() override;

    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool isReal() const override { return true; }
    void loadClip(const std::string& name, Pcm pcm) override;
    void playClip(const std::string& name, float volume) override;
    void startMusic(std::unique_ptr<MusicGenerator> music, float volume) override;
    void stopMusic() override;
    bool musicPlaying() const override { return music_ != nullptr; }
    bool clipsPlaying() const override;
    void setOutputPaused(bool paused) override;

  private:
    // A chunk borrows its samples, so both live and die together.
    struct Clip {
        Pcm pcm;
        Mix_Chunk* chunk = nullptr;
        ~Clip();
    };

    SdlMixerAudio() = default;
    static void mixMusic(void* self, Uint8* stream, int bytes);

    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::set<std::string> reportedUnknown_;
    // Read on the audio thread; changed only while the music hook is detached.
    std::unique_ptr<MusicGenerator> music_;
    float musicVolume_ = 1.0f;
};

}  // namespace platform
