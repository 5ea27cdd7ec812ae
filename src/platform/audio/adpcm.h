#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Stereo 16-bit audio kept at 4 bits a sample (adaptive differential coding), a quarter of
// its raw size. Frames are stored in blocks that each start from an exact sample, so the
// error never drifts and any block can be played from its start.
class AdpcmStereo {
  public:
    static constexpr int kBlockFrames = 1024;

    // Room for `frames` stereo frames, allocated now so appending never allocates.
    explicit AdpcmStereo(int64_t frames = 0);

    int64_t capacityFrames() const { return capacity_; }
    int64_t frames() const { return written_; }
    bool full() const { return written_ >= capacity_; }
    std::size_t bytes() const { return data_.size(); }

    // Appends interleaved frames (stops when full); returns how many were taken.
    int append(const int16_t* interleaved, int frames);
    // Where a reader is in the stream: several readers may share one const recording.
    struct Channel {
        int predicted = 0;
        int stepIndex = 0;
    };
    struct Cursor {
        Channel channels[2];
        int64_t position = -1;
    };

    // Writes `frames` frames starting at `position`, carrying on across calls from where the
    // last one ended; jumping elsewhere restarts at the block holding the new position.
    void read(int64_t position, int16_t* interleaved, int frames) {
        read(decoder_, position, interleaved, frames);
    }
    void read(Cursor& cursor, int64_t position, int16_t* interleaved, int frames) const;

    // The coded blocks, for storing; fromEncoded() takes them back (nullopt when the byte
    // count does not fit `frames`).
    const std::vector<uint8_t>& encoded() const { return data_; }
    static std::size_t encodedBytes(int64_t frames);
    static std::optional<AdpcmStereo> fromEncoded(int64_t frames, std::vector<uint8_t> bytes);

  private:
    static constexpr int kHeaderBytes = 6;  // per channel: int16 sample, uint8 step index
    static constexpr int kBlockBytes = kHeaderBytes + kBlockFrames;

    uint8_t* block(int64_t frame) { return data_.data() + (frame / kBlockFrames) * kBlockBytes; }
    const uint8_t* block(int64_t frame) const {
        return data_.data() + (frame / kBlockFrames) * kBlockBytes;
    }
    void seek(Cursor& cursor, int64_t position) const;

    std::vector<uint8_t> data_;
    int64_t capacity_ = 0;
    int64_t written_ = 0;
    Channel encoder_[2];
    Cursor decoder_;
};

}  // namespace platform
