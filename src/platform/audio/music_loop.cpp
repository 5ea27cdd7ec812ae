#include "platform/audio/music_loop.h"

#include <algorithm>

namespace platform {

MusicLoop::MusicLoop(std::unique_ptr<MusicGenerator> live)
    : live_(std::move(live)),
      sampleRate_(live_ ? live_->sampleRate() : 0),
      loopFrames_(live_ && !live_->silent() ? live_->loopFrames() : 0),
      recording_(0) {
    const auto& made = live_ ? live_->recording() : nullptr;
    if (made && made->sampleRate == sampleRate_ && made->loopFrames == loopFrames_ &&
        loopFrames_ > 0) {
        prerendered_ = made;
        position_ = 0;
        recorded_.store(true, std::memory_order_release);
        live_.reset();  // never synthesized: its buffers would only take memory
        return;
    }
    recording_ = AdpcmStereo(loopFrames_);
}

void MusicLoop::renderPrerendered(int16_t* out, int frames) {
    const MusicRecording& made = *prerendered_;
    while (frames > 0) {
        if (inIntro_ && position_ >= made.introFrames) inIntro_ = false;
        const AdpcmStereo& part = inIntro_ ? made.intro : made.loop;
        const int64_t end = inIntro_ ? made.introFrames : loopFrames_;
        const int n = static_cast<int>(std::min<int64_t>(frames, end - position_));
        part.read(cursor_, position_, out, n);
        // The opening hands over to the loop at the same place in the score.
        position_ += n;
        if (!inIntro_ && position_ >= loopFrames_) position_ = 0;
        out += n * 2;
        frames -= n;
    }
}

void MusicLoop::render(int16_t* out, int frames) {
    if (prerendered_) {
        renderPrerendered(out, frames);
        return;
    }
    while (frames > 0) {
        if (recorded()) {
            const int n = static_cast<int>(std::min<int64_t>(frames, loopFrames_ - position_));
            recording_.read(position_, out, n);
            position_ = (position_ + n) % loopFrames_;
            out += n * 2;
            frames -= n;
            continue;
        }
        if (!live_) {
            std::fill(out, out + frames * 2, int16_t{0});
            return;
        }
        // Live: up to the end of the current pass, so the second pass is recorded whole.
        int n = frames;
        if (loopFrames_ > 0) {
            const int64_t pass = liveFrames_ / loopFrames_;
            n = static_cast<int>(std::min<int64_t>(n, (pass + 1) * loopFrames_ - liveFrames_));
        }
        live_->render(out, n);
        if (loopFrames_ > 0 && liveFrames_ >= loopFrames_) recording_.append(out, n);
        liveFrames_ += n;
        out += n * 2;
        frames -= n;
        if (loopFrames_ > 0 && recording_.full()) {
            // The third pass would begin as the second did: play the recording from here on.
            position_ = 0;
            recorded_.store(true, std::memory_order_release);
        }
    }
}

void MusicLoop::rewind() {
    if (!recorded()) return;
    position_ = 0;
    inIntro_ = prerendered_ != nullptr;
}

}  // namespace platform
