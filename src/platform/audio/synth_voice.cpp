/*
 * Renders one note, adding it to the caller's buffers. The constructor turns times and pitches
 * into frame counts and per-frame factors; render then passes each sample through the oscillators,
 * low-pass, high-pass, envelope and pan. ageFrames_ is the note's clock and the rest of the state
 * advances with it, so a note can be rendered in blocks of any size and picks up where the last
 * call stopped. Pan and the filter sweep change slowly and are refreshed only every kControlFrames
 * frames.
 */
#include "platform/audio/synth_voice.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr float kReleaseFloor = 0.001f;  // the release ends exactly at zero from -60 dB

int64_t toFrames(double seconds, int sampleRate) {
    return static_cast<int64_t>(std::llround(seconds * sampleRate));
}
}  // namespace

SynthVoice::SynthVoice(const VoiceParams& params, int sampleRate, double freqHz, double heldSec,
                       float gainScale, uint32_t seed)
    : params_(params), sampleRate_(sampleRate), rng_(seed) {
    attackFrames_ = toFrames(params_.attackSec, sampleRate_);
    // At least one held frame, so envelope has stored a level before the release starts from it.
    noteOffFrame_ = std::max<int64_t>(1, toFrames(heldSec, sampleRate_));
    const int64_t releaseFrames = std::max<int64_t>(1, toFrames(params_.releaseSec, sampleRate_));
    totalFrames_ = noteOffFrame_ + releaseFrames;

    // Noise takes no pitch from its phase, so there is nothing to detune between copies.
    const int unison = params_.wave == Wave::Noise ? 1 : std::clamp(params_.unison, 1, kMaxUnison);
    params_.unison = unison;
    // Scales by one over the root of the count, which evens out the power of unrelated copies:
    // four are scaled by 0.5.
    unisonNorm_ = 1.0f / std::sqrt(static_cast<float>(unison));
    for (int k = 0; k < unison; ++k) {
        // Copies spread evenly across the range: three with detuneCents 10 get -10, 0 and 10. A
        // lone copy stays in tune, and the test avoids dividing by zero.
        const double cents =
            unison > 1 ? params_.detuneCents * (2.0 * k / (unison - 1) - 1.0) : 0.0;
        increment_[k] = static_cast<float>(freqHz * std::pow(2.0, cents / 1200.0) / sampleRate_);
        // Edgy waves start their copies at spread phases so they do not begin as one loud
        // spike; smooth waves start together, since spread sines could cancel out.
        const bool edgy = params_.wave == Wave::Saw || params_.wave == Wave::Square;
        phase_[k] = k > 0 && edgy ? rng_.unit() : 0.0f;
    }

    if (params_.freqEndHz && params_.freqHz > 0.0) {
        glideFrames_ =
            params_.glideSec > 0.0 ? toFrames(params_.glideSec, sampleRate_) : noteOffFrame_;
        glideFrames_ = std::max<int64_t>(1, glideFrames_);
        // Applied once per frame, this reaches the full ratio after glideFrames_ frames: falling
        // from 880 to 440 Hz over 100 frames takes a factor of about 0.9931.
        glideStep_ = std::pow(*params_.freqEndHz / params_.freqHz, 1.0 / glideFrames_);
    }
    if (params_.fmRatio > 0.0) {
        // Holds only the distance from the final index, so decaying it to zero lands on
        // fmIndexEnd.
        fmIndexOffset_ = static_cast<float>(params_.fmIndex - params_.fmIndexEnd);
        fmIndexCoef_ = static_cast<float>(dsp::decayCoefficient(params_.fmDecaySec, sampleRate_));
    }

    decayCoef_ = static_cast<float>(dsp::decayCoefficient(params_.decaySec, sampleRate_));
    // Multiplying 1 by this releaseFrames times arrives at kReleaseFloor, the point where envelope
    // gives zero.
    releaseCoef_ = std::exp(std::log(kReleaseFloor) / static_cast<float>(releaseFrames));

    if (params_.lowpassHz > 0.0) {
        lowpassHz_ = params_.lowpassHz;
        if (params_.lowpassEndHz) {
            // The sweep moves once per control update, so its factor is spread over updates, not
            // frames. A note shorter than one control period counts as one step.
            const double steps = static_cast<double>(noteOffFrame_) / kControlFrames;
            lowpassStep_ =
                std::pow(*params_.lowpassEndHz / params_.lowpassHz, 1.0 / std::max(1.0, steps));
        }
        lowpassCoef_ = dsp::onePoleCoefficient(lowpassHz_, sampleRate_);
    }
    if (params_.highpassHz > 0.0)
        highpassCoef_ = dsp::onePoleCoefficient(params_.highpassHz, sampleRate_);

    gain_ = static_cast<float>(params_.gain) * gainScale;
    updateControls();
}

// Phases are counted in cycles from 0 to 1 and dt is cycles per frame. The references are advanced
// here, so call this once per copy and frame.
float SynthVoice::oscillate(float& phase, float& modPhase, float dt) {
    float value = 0.0f;
    switch (params_.wave) {
        case Wave::Sine:
            if (params_.fmRatio > 0.0) {
                const float index = static_cast<float>(params_.fmIndexEnd) + fmIndexOffset_;
                const float modulator = std::sin(static_cast<float>(dsp::kTwoPi) * modPhase);
                value = std::sin(static_cast<float>(dsp::kTwoPi) * phase + index * modulator);
                modPhase += dt * static_cast<float>(params_.fmRatio);
                modPhase -= std::floor(modPhase);
            } else {
                value = std::sin(static_cast<float>(dsp::kTwoPi) * phase);
            }
            break;
        case Wave::Triangle: {
            // Shifted a quarter turn so the wave starts at zero, like the sine.
            float t = phase + 0.75f;
            t -= std::floor(t);
            // Phase 0 gives 0, phase 0.25 gives the peak of 1 and phase 0.75 the trough of -1.
            value = 2.0f * std::fabs(2.0f * t - 1.0f) - 1.0f;
            break;
        }
        case Wave::Square: {
            const float duty = static_cast<float>(params_.dutyCycle);
            float falling = phase + 1.0f - duty;
            // Phase measured from the falling edge: with duty 0.25, phase 0.25 becomes 0. The two
            // corrections have opposite signs because one edge rises and the other falls.
            falling -= std::floor(falling);
            value = (phase < duty ? 1.0f : -1.0f) + dsp::polyBlep(phase, dt) -
                    dsp::polyBlep(falling, dt);
            break;
        }
        case Wave::Saw:
            value = 2.0f * phase - 1.0f - dsp::polyBlep(phase, dt);
            break;
        case Wave::Noise:
            value = rng_.bipolar();
            break;
    }
    phase += dt;
    // floor also handles an increment of more than a whole cycle, where subtracting 1 would leave
    // the phase out of range.
    if (phase >= 1.0f) phase -= std::floor(phase);
    return value;
}

// Moves the decay and release on by one frame, so it has to run exactly once per frame, before
// ageFrames_ is incremented.
float SynthVoice::envelope() {
    if (ageFrames_ < noteOffFrame_) {
        float level;
        if (ageFrames_ < attackFrames_) {
            // The +1 makes the last attack frame reach full level: 88 attack frames run from 1/88
            // to 88/88. With no attack frames this branch is skipped, so nothing divides by zero.
            level = static_cast<float>(ageFrames_ + 1) / static_cast<float>(attackFrames_);
        } else {
            const float sustain = static_cast<float>(params_.sustainLevel);
            level = sustain + (decayLevel_ - sustain);
            // The gap to the sustain level shrinks by a fixed factor: from 1 toward 0.5, a factor
            // of 0.9 gives 0.95.
            decayLevel_ = sustain + (decayLevel_ - sustain) * decayCoef_;
        }
        lastEnvelope_ = level;
        return level;
    }
    if (ageFrames_ == noteOffFrame_) {
        // Starting from the last level heard avoids a jump when the note ends during its attack or
        // decay.
        releaseFrom_ = lastEnvelope_;
        releaseExp_ = 1.0f;
    }
    releaseExp_ *= releaseCoef_;
    // Subtracting the floor and rescaling maps 1 to the starting level and 0.001 to zero; max
    // catches rounding just below zero.
    return std::max(0.0f, releaseFrom_ * (releaseExp_ - kReleaseFloor) / (1.0f - kReleaseFloor));
}

void SynthVoice::updateControls() {
    double pan = params_.pan;
    if (params_.panEnd) {
        // Measured over the whole note, so the pan keeps moving through the release, unlike the
        // filter sweep.
        const double progress = static_cast<double>(ageFrames_) / static_cast<double>(totalFrames_);
        pan += (*params_.panEnd - params_.pan) * std::min(1.0, progress);
    }
    // Equal-power pan: the centre is as loud as either side.
    const double angle = (pan + 1.0) * dsp::kTwoPi / 8.0;
    // Pan -1 gives angle 0 and sound on the left only; pan 0 gives an eighth of a turn and about
    // 0.707 on both sides.
    gainLeft_ = static_cast<float>(std::cos(angle)) * gain_;
    gainRight_ = static_cast<float>(std::sin(angle)) * gain_;

    // Frame 0 is left out because the constructor and the first render both call this at age 0,
    // which would step the cutoff early.
    if (params_.lowpassEndHz && ageFrames_ > 0 && ageFrames_ < noteOffFrame_) {
        lowpassHz_ *= lowpassStep_;
        lowpassCoef_ = dsp::onePoleCoefficient(lowpassHz_, sampleRate_);
    }
}

int SynthVoice::render(float* left, float* right, int frames) {
    const int64_t remaining = totalFrames_ - ageFrames_;
    const int count = static_cast<int>(std::clamp<int64_t>(remaining, 0, frames));
    const bool lowpass = params_.lowpassHz > 0.0;
    const bool highpass = params_.highpassHz > 0.0;
    for (int i = 0; i < count; ++i) {
        // Tested on the note's age, not on i, so block sizes do not shift the control updates.
        if (ageFrames_ % kControlFrames == 0) updateControls();
        if (ageFrames_ < glideFrames_) pitchScale_ *= glideStep_;
        if (params_.fmRatio > 0.0) fmIndexOffset_ *= fmIndexCoef_;

        float sample = 0.0f;
        for (int k = 0; k < params_.unison; ++k) {
            const float dt = static_cast<float>(increment_[k] * pitchScale_);
            sample += oscillate(phase_[k], modPhase_[k], dt);
        }
        sample *= unisonNorm_;
        if (lowpass) {
            // Each pole filters the output of the one before, so more poles cut more steeply.
            for (int p = 0; p < params_.lowpassPoles; ++p) {
                lowpassState_[p] += lowpassCoef_ * (sample - lowpassState_[p]);
                sample = lowpassState_[p];
            }
        }
        if (highpass) {
            // The high-pass is the signal minus its own low-passed part.
            highpassState_ += highpassCoef_ * (sample - highpassState_);
            sample -= highpassState_;
        }
        // Applied after the filters, so whatever they still hold is silenced with the note.
        sample *= envelope();
        left[i] += sample * gainLeft_;
        right[i] += sample * gainRight_;
        ++ageFrames_;
    }
    // Smaller than frames once the note runs out, and 0 after its end; the rest of the buffers is
    // left as it was.
    return count;
}

}  // namespace platform
