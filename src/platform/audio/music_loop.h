#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/adpcm.h"
#include "platform/audio/music.h"

namespace platform {

// The background music as the device plays it: live from its generator for the first two
// passes of the score while the second pass is recorded (4-bit, ~2.2 MB for 50 s), then the
// recording looping, which costs next to nothing to play. The second pass is the seamless
// loop: it begins with the tails of the pass before it, as every later pass would.
// render() allocates nothing and logs nothing, so it may run on the audio thread.
class MusicLoop {
  public:
    explicit MusicLoop(std::unique_ptr<MusicGenerator> live);

    void render(int16_t* out, int frames);
    // Plays from the start of the recorded pass again (only once it is recorded).
    void rewind();

    bool recorded() const { return recorded_.load(std::memory_order_acquire); }
    int sampleRate() const { return sampleRate_; }
    int64_t loopFrames() const { return loopFrames_; }
    std::size_t recordingBytes() const { return recording_.bytes(); }

  private:
    std::unique_ptr<MusicGenerator> live_;
    int sampleRate_;
    int64_t loopFrames_;
    AdpcmStereo recording_;
    int64_t liveFrames_ = 0;  // frames rendered live so far
    int64_t position_ = 0;    // frames into the recording
    std::atomic<bool> recorded_{false};
};

}  // namespace platform
