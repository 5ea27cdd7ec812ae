/*
 * Packs each stereo frame into one byte, a 4-bit code per channel, and unpacks it by running the
 * same predictor again. append() goes through encodeSample(), which ends in reconstruct(); seek()
 * and read() feed the stored codes to that same function, so both sides agree only while every
 * code is applied in order. Each block opens with a header holding both channels' state, which is
 * where a reader restarts after a jump.
 */
#include "platform/audio/adpcm.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

constexpr int kSteps = 89;

// Quantizer step sizes grow by about 10 % a step, from 7 up to the full 16-bit range. Built
// before main, so the audio thread reads a plain table.
const std::array<int, kSteps> kStepSizes = [] {
    std::array<int, kSteps> s{};
    for (int i = 0; i < kSteps; ++i)
        s[i] = std::min(32767, static_cast<int>(std::lround(7.0 * std::pow(1.1, i))));
    return s;
}();

// How the step moves after each code: small codes shrink it, large ones grow it.
constexpr int kStepMove[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

int clampSample(int v) {
    return std::clamp(v, -32768, 32767);
}

// Applies one code to a channel: bit 8 is the sign, bits 4, 2 and 1 add a whole, half and quarter
// step, and an eighth is added whatever the code. With step 7 and code 6 the move is 0 + 7 + 3 =
// 10, and the step index rises by 6.
template <typename Channel>
int reconstruct(Channel& c, int code) {
    const int step = kStepSizes[c.stepIndex];
    int delta = step >> 3;
    if (code & 4) delta += step;
    if (code & 2) delta += step >> 1;
    if (code & 1) delta += step >> 2;
    c.predicted = clampSample(code & 8 ? c.predicted - delta : c.predicted + delta);
    const int index = c.stepIndex + kStepMove[code & 7];
    c.stepIndex = index < 0 ? 0 : index >= kSteps ? kSteps - 1 : index;
    return c.predicted;
}

// Picks the code by taking off a step, half a step and a quarter step in turn wherever they fit.
// From prediction 0 at step 7, sample 10 leaves 3, then 0, giving code 6. A difference too big for
// code 7 stays partly uncorrected, and the step grows so that later codes can close the gap.
template <typename Channel>
int encodeSample(Channel& c, int sample) {
    int diff = sample - c.predicted;
    int code = 0;
    if (diff < 0) {
        code = 8;
        diff = -diff;
    }
    int step = kStepSizes[c.stepIndex];
    for (int bit = 4; bit > 0; bit >>= 1) {
        if (diff >= step) {
            code |= bit;
            diff -= step;
        }
        step >>= 1;
    }
    reconstruct(c, code);  // the encoder follows what the decoder will hear
    return code;
}

}  // namespace

AdpcmStereo::AdpcmStereo(int64_t frames) : capacity_(std::max<int64_t>(0, frames)) {
    data_.assign(encodedBytes(capacity_), 0);
}

// Rounds up to whole blocks of 1030 bytes: 1025 frames need 2 blocks, 2060 bytes, and a zero or
// negative count needs none.
std::size_t AdpcmStereo::encodedBytes(int64_t frames) {
    const int64_t blocks = (std::max<int64_t>(0, frames) + kBlockFrames - 1) / kBlockFrames;
    return static_cast<std::size_t>(blocks * kBlockBytes);
}

std::optional<AdpcmStereo> AdpcmStereo::fromEncoded(int64_t frames, std::vector<uint8_t> bytes) {
    if (frames < 0 || bytes.size() != encodedBytes(frames)) return std::nullopt;
    AdpcmStereo stored;
    stored.data_ = std::move(bytes);
    stored.capacity_ = stored.written_ = frames;
    return stored;
}

int AdpcmStereo::append(const int16_t* in, int frames) {
    int taken = 0;
    for (; taken < frames && written_ < capacity_; ++taken, ++written_) {
        uint8_t* b = block(written_);
        const int offset = static_cast<int>(written_ % kBlockFrames);
        if (offset == 0) {
            // Each block starts exact: its first sample and the current step go in the header.
            for (int ch = 0; ch < 2; ++ch) {
                encoder_[ch].predicted = in[taken * 2 + ch];
                const auto s = static_cast<uint16_t>(static_cast<int16_t>(encoder_[ch].predicted));
                b[ch * 3] = static_cast<uint8_t>(s & 0xFF);
                b[ch * 3 + 1] = static_cast<uint8_t>(s >> 8);
                b[ch * 3 + 2] = static_cast<uint8_t>(encoder_[ch].stepIndex);
            }
        }
        // A block's first sample is coded too, against itself. Its code is 0, yet the prediction
        // moves by an eighth of a step and the index drops by one unless it is 0, and the decoder
        // has to repeat both.
        const int left = encodeSample(encoder_[0], in[taken * 2]);
        const int right = encodeSample(encoder_[1], in[taken * 2 + 1]);
        b[kHeaderBytes + offset] = static_cast<uint8_t>(left | (right << 4));
    }
    return taken;
}

void AdpcmStereo::seek(Cursor& cursor, int64_t position) const {
    // Decode from the start of the block up to the position.
    const int64_t start = position - position % kBlockFrames;
    const uint8_t* b = block(start);
    Channel* decoder = cursor.channels;
    for (int ch = 0; ch < 2; ++ch) {
        decoder[ch].predicted = static_cast<int16_t>(b[ch * 3] | (b[ch * 3 + 1] << 8));
        // The bytes may have come in through fromEncoded(), which checks only their count, so an
        // index over 88 is capped before it reaches the step table.
        decoder[ch].stepIndex = std::min<int>(b[ch * 3 + 2], kSteps - 1);
    }
    cursor.position = start;
    for (; cursor.position < position; ++cursor.position) {
        const uint8_t codes = b[kHeaderBytes + cursor.position % kBlockFrames];
        reconstruct(decoder[0], codes & 0xF);
        reconstruct(decoder[1], codes >> 4);
    }
}

void AdpcmStereo::read(Cursor& cursor, int64_t position, int16_t* out, int frames) const {
    Channel* decoder = cursor.channels;
    for (int i = 0; i < frames; ++i, ++position) {
        // Frames outside the written range come out as silence and leave the cursor where it was.
        if (position < 0 || position >= written_) {
            out[i * 2] = out[i * 2 + 1] = 0;
            continue;
        }
        const int offset = static_cast<int>(position % kBlockFrames);
        // A fresh cursor stands at -1, so its first valid read seeks. At offset 0 the seek just
        // loads the header.
        if (position != cursor.position || offset == 0) seek(cursor, position);
        const uint8_t* b = block(position);
        // The block's first frame is the exact header sample; the codes then step from it.
        const int exactLeft = decoder[0].predicted, exactRight = decoder[1].predicted;
        const uint8_t codes = b[kHeaderBytes + offset];
        const int l = reconstruct(decoder[0], codes & 0xF);
        const int r = reconstruct(decoder[1], codes >> 4);
        const int left = offset == 0 ? exactLeft : l;
        const int right = offset == 0 ? exactRight : r;
        out[i * 2] = static_cast<int16_t>(left);
        out[i * 2 + 1] = static_cast<int16_t>(right);
        ++cursor.position;
    }
}

}  // namespace platform
