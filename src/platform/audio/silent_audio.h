#pragma once

#include "platform/audio/audio_device.h"

namespace platform {

// The audio backend for headless runs and machines without a sound device: it keeps nothing
// and plays nothing, but follows whether music was started so the game's state stays true.
class SilentAudio final : public AudioDevice {
  public:
    bool isReal() const override { return false; }
    void loadClip(const std::string& name, Pcm pcm) override;
    void playClip(const std::string& name, float volume) override;
    void startMusic(std::unique_ptr<MusicGenerator> music, float volume) override;
    void stopMusic() override { musicPlaying_ = false; }
    bool musicPlaying() const override { return musicPlaying_; }

  private:
    bool musicPlaying_ = false;
};

}  // namespace platform
