#pragma once

#include <functional>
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
    // Opens the device when a clip first asks for it or when openDevice is called (the window
    // does after its first frame): opening a sound card takes a tenth of a second, which the
    // first frame should not wait for. Music asked for earlier starts when the device opens.
    Audio(std::function<std::unique_ptr<AudioDevice>()> opener, std::unique_ptr<SoundBank> bank);
    void openDevice();
    ~Audio();
    void playClip(const std::string& name, float volume = 1.f);
    void startMusic(float volume = 0.6f);
    void stopMusic();
    // Whether music was started and not stopped (with or without a sound device).
    bool musicPlaying() const;
    bool hasDevice() const;
    bool hasClip(const std::string& name) const;
    // Once a frame: pauses the device when nothing sounds any more.
    void update(double nowSec);
    // Game time at which the last clip will have finished (so an idle loop can wake to pause
    // the device), or a negative value when nothing is pending.
    double quietAtSec() const { return paused_ || musicPlaying() ? -1.0 : quietAtSec_; }

  private:
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<SoundBank> bank_;
    void wake();
    std::function<std::unique_ptr<AudioDevice>()> opener_;
    std::set<std::string> loaded_;
    bool paused_ = false;
    bool musicRequested_ = false;
    float musicVolume_ = 0.6f;
    double quietAtSec_ = -1.0;
    double nowSec_ = 0.0;
};

}  // namespace platform
