#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_device.h"

namespace platform {

// Plays through the browser's Web Audio, which mixes on the browser's own audio thread: each
// clip becomes an AudioBuffer once and plays through its own source and gain node; the music is
// synthesized whole in a worker (see web/music_worker.cpp) and loops in one source node. The
// page's main thread only starts and stops nodes. Sound begins with the player's first touch or
// key (browsers refuse it before) and stops while the tab is hidden or nothing plays.
class WebAudioDevice final : public AudioDevice {
  public:
    // nullptr (with the reason in `whyNot`) when the browser has no Web Audio.
    static std::unique_ptr<WebAudioDevice> open(std::string& whyNot);
    ~WebAudioDevice() override;

    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool isReal() const override { return true; }
    void loadClip(const std::string& name, Pcm pcm) override;
    void playClip(const std::string& name, float volume) override;
    void startMusic(std::unique_ptr<MusicGenerator> music, float volume) override;
    void stopMusic() override;
    bool musicPlaying() const override { return musicOn_; }
    bool clipsPlaying() const override;
    void setOutputPaused(bool paused) override;

  private:
    WebAudioDevice() = default;

    std::set<std::string> reportedUnknown_;
    bool musicOn_ = false;
};

// The tab was hidden or shown again: a game nobody sees stays silent. Safe before any device
// is open.
void setWebAudioVisible(bool visible);

}  // namespace platform
