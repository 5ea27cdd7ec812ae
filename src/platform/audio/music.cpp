/*
 * Synthesizes the looping tune from its parsed score. render() cuts each request into blocks that
 * stop at the next note's start or at the loop's end, startDueNotes() turns due notes into voices,
 * and renderBlock() mixes the voices, echo and reverb into 16-bit samples. Voices and effects keep
 * their state when the position wraps, which is how tails reach into the next pass.
 */
#include "platform/audio/music.h"

#include <algorithm>
#include <string>

#include "platform/audio/dsp.h"
#include "platform/core/log.h"

namespace platform {
namespace {
int checkedSampleRate(int sampleRate) {
    if (sampleRate >= 8000 && sampleRate <= 192000) return sampleRate;
    logWarning("sounds: music: sample rate " + std::to_string(sampleRate) +
               " is not supported; using 44100");
    return 44100;
}
}  // namespace

// Members initialize in the order the class declares them: sampleRate_ has to precede score_, and
// score_ has to precede echo_ and reverb_, which are built from its effects.
MusicGenerator::MusicGenerator(const nlohmann::json& recipe, int sampleRate)
    : recipe_(recipe),
      sampleRate_(checkedSampleRate(sampleRate)),
      score_(parseMusicScore(recipe, sampleRate_)),
      echo_(score_.effects.echoDelaySec, score_.effects.echoFeedback, score_.effects.echoLowpassHz,
            sampleRate_),
      reverb_(score_.effects.reverbSize, score_.effects.reverbDamping, sampleRate_) {
    // Together with the limit in startDueNotes(), this keeps push_back() from reallocating while
    // rendering.
    voices_.reserve(kMaxVoices);
    for (auto* bus : {&voiceLeft_, &voiceRight_, &dryLeft_, &dryRight_, &echoLeft_, &echoRight_,
                      &roomLeft_, &roomRight_}) {
        bus->assign(kBlockFrames, 0.0f);
    }
}

// Stops at the first note still ahead, so it depends on the notes being sorted by startFrame.
void MusicGenerator::startDueNotes() {
    while (nextNote_ < score_.notes.size() &&
           score_.notes[nextNote_].startFrame <= positionFrames_) {
        const MusicNote& note = score_.notes[nextNote_];
        // Past the voice limit a note is dropped rather than cutting one that sounds.
        if (voices_.size() < kMaxVoices) {
            const MusicInstrument& instrument =
                score_.instruments[static_cast<std::size_t>(note.instrument)];
            // Seeded by the note's place in the loop, so every pass sounds the same.
            voices_.push_back(
                {SynthVoice(instrument.voice, sampleRate_, note.freqHz, note.heldSec, note.gain,
                            dsp::mixSeed(score_.seed, static_cast<uint32_t>(nextNote_))),
                 note.instrument});
        }
        // A dropped note is passed over too; otherwise this loop would never end.
        ++nextNote_;
    }
}

void MusicGenerator::renderBlock(int16_t* out, int frames) {
    const auto count = static_cast<std::size_t>(frames);
    for (auto* bus : {&dryLeft_, &dryRight_, &echoLeft_, &echoRight_, &roomLeft_, &roomRight_}) {
        std::fill_n(bus->begin(), count, 0.0f);
    }
    for (Playing& playing : voices_) {
        std::fill_n(voiceLeft_.begin(), count, 0.0f);
        std::fill_n(voiceRight_.begin(), count, 0.0f);
        playing.voice.render(voiceLeft_.data(), voiceRight_.data(), frames);
        const MusicInstrument& instrument =
            score_.instruments[static_cast<std::size_t>(playing.instrument)];
        for (std::size_t i = 0; i < count; ++i) {
            dryLeft_[i] += voiceLeft_[i];
            dryRight_[i] += voiceRight_[i];
            echoLeft_[i] += voiceLeft_[i] * instrument.echoSend;
            echoRight_[i] += voiceRight_[i] * instrument.echoSend;
            roomLeft_[i] += voiceLeft_[i] * instrument.reverbSend;
            roomRight_[i] += voiceRight_[i] * instrument.reverbSend;
        }
    }
    // Removed only after their last block is mixed, which frees their places under kMaxVoices.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Playing& p) { return p.voice.finished(); }),
                  voices_.end());

    // Both effects run even when no voice is left, because their tails outlast the notes.
    echo_.process(echoLeft_.data(), echoRight_.data(), dryLeft_.data(), dryRight_.data(), frames,
                  static_cast<float>(score_.effects.echoReturn));
    reverb_.process(roomLeft_.data(), roomRight_.data(), dryLeft_.data(), dryRight_.data(), frames,
                    static_cast<float>(score_.effects.reverbReturn));

    const auto gain = static_cast<float>(score_.gain);
    // toInt16() bends levels above 0.75 toward 0.97, so a loud sum of voices cannot wrap around.
    for (std::size_t i = 0; i < count; ++i) {
        out[2 * i] = dsp::toInt16(dryLeft_[i] * gain);
        out[2 * i + 1] = dsp::toInt16(dryRight_[i] * gain);
    }
}

void MusicGenerator::render(int16_t* out, int frames) {
    // A silent score has a loop of 0 frames, with which the loop below would never advance.
    if (silent()) {
        std::fill_n(out, static_cast<std::size_t>(std::max(0, frames)) * 2, int16_t{0});
        return;
    }
    while (frames > 0) {
        startDueNotes();
        // Due notes have started, so the next start lies ahead and a block has at least one frame.
        // For 100 frames with the next note 40 ahead and none after it, the blocks are 40 and 60.
        int64_t block = std::min<int64_t>(frames, kBlockFrames);
        block = std::min(block, score_.loopFrames - positionFrames_);
        if (nextNote_ < score_.notes.size()) {
            block = std::min(block, score_.notes[nextNote_].startFrame - positionFrames_);
        }
        const int n = static_cast<int>(block);
        renderBlock(out, n);
        out += 2 * n;
        frames -= n;
        positionFrames_ += n;
        if (positionFrames_ >= score_.loopFrames) {
            positionFrames_ = 0;
            nextNote_ = 0;
        }
    }
}

}  // namespace platform
