#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/adpcm.h"
#include "platform/audio/music.h"
#include "platform/audio/music_recording.h"

namespace platform {

// The background music as the device plays it. With a recording made ahead of time (see
// MusicRecording) it plays the first pass's opening and then the loop, decoding only. Without
// one it plays live from its generator for the first two passes of the score while the second
// pass is recorded (4-bit, ~2.2 MB for 50 s), then the recording looping, which costs next to
// nothing to play. The second pass is the seamless loop: it begins with the tails of the pass
// before it, as every later pass would.
// render() allocates nothing and logs nothing, so it may run on the audio thread.
class MusicLoop {
  public:
    explicit MusicLoop(std::unique_ptr<MusicGenerator> live);

    void render(int16_t* out, int frames);
    // Plays from the start of the recorded music again (only once it is recorded): the opening
    // when it was made ahead of time, else the recorded pass.
    void rewind();

    // Whether the music plays from a recording made ahead of time.
    bool prerendered() const { return prerendered_ != nullptr; }
    bool recorded() const { return recorded_.load(std::memory_order_acquire); }
    int sampleRate() const { return sampleRate_; }
    int64_t loopFrames() const { return loopFrames_; }
    std::size_t recordingBytes() const { return recording_.bytes(); }

  private:
    void renderPrerendered(int16_t* out, int frames);

    std::unique_ptr<MusicGenerator> live_;
    std::shared_ptr<const MusicRecording> prerendered_;
    AdpcmStereo::Cursor cursor_;
    bool inIntro_ = true;
    int sampleRate_;
    int64_t loopFrames_;
    AdpcmStereo recording_;
    int64_t liveFrames_ = 0;  // frames rendered live so far
    int64_t position_ = 0;    // frames into the recording
    std::atomic<bool> recorded_{false};
};

}  // namespace platform
