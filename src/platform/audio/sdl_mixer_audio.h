#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/mixer_library.h"
#include "platform/audio/music_loop.h"

namespace platform {

// Plays through SDL2_mixer: 44.1 kHz stereo, 16 channels for overlapping clips, and the music
// streamed on SDL's audio thread (see MusicLoop). While nothing sounds the device is closed, so
// SDL's audio thread is gone and a quiet game wakes nothing.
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
    bool musicPlaying() const override { return musicOn_; }
    bool clipsPlaying() const override;
    void setOutputPaused(bool paused) override;

  private:
    // A chunk borrows its samples, so both live and die together.
    struct Clip {
        const MixerLibrary* mix = nullptr;
        Pcm pcm;
        Mix_Chunk* chunk = nullptr;
        ~Clip();
    };

    explicit SdlMixerAudio(const MixerLibrary& mix) : mix_(mix) {}
    static void mixMusic(void* self, Uint8* stream, int bytes);
    static bool openMixer(const MixerLibrary& mix, std::string& whyNot);
    // Opens the device again after a quiet spell; false (logged once) when it cannot.
    bool reopen();
    void close();

    const MixerLibrary& mix_;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::set<std::string> reportedUnknown_;
    // Read on the audio thread; changed only while the music hook is detached. Kept when the
    // music stops, so a restart plays the recorded loop instead of synthesizing again.
    std::unique_ptr<MusicLoop> music_;
    bool musicOn_ = false;
    float musicVolume_ = 1.0f;
    bool open_ = false;
    bool reportedReopen_ = false;
};

}  // namespace platform
