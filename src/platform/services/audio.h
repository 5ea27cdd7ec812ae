#pragma once

#include <memory>
#include <set>
#include <string>

namespace platform {

class AudioDevice;
class SoundBank;

// The game's way to make sound: one-shot clips that may overlap and one looping music track.
// Every request is recorded in the journal, whether or not a sound device exists.
class Audio {
  public:
    Audio(std::unique_ptr<AudioDevice> device, std::unique_ptr<SoundBank> bank);
    ~Audio();
    void playClip(const std::string& name, float volume = 1.f);
    void startMusic(float volume = 0.6f);
    void stopMusic();
    bool musicPlaying() const;
    bool hasDevice() const;
    bool hasClip(const std::string& name) const;

  private:
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<SoundBank> bank_;
    std::set<std::string> loaded_;
};

}  // namespace platform
