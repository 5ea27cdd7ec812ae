#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/audio/voice_params.h"

namespace platform {

// A voice of the tune and how much of it goes to the echo and the room.
struct MusicInstrument {
    VoiceParams voice;
    float echoSend = 0.0f;
    float reverbSend = 0.0f;
};

// One note of the loop, timed in frames from the loop's start.
struct MusicNote {
    int64_t startFrame = 0;
    int instrument = 0;
    float freqHz = 440.0f;
    float heldSec = 0.5f;
    float gain = 1.0f;
};

struct MusicEffects {
    double echoDelaySec = 0.5;
    double echoFeedback = 0.3;
    double echoLowpassHz = 2500.0;
    double echoReturn = 0.5;
    double reverbSize = 0.8;
    double reverbDamping = 0.4;
    double reverbReturn = 0.5;
};

// Every note of one pass of the tune, worked out from the "music" recipe (format in music.h).
struct MusicScore {
    int64_t loopFrames = 0;
    double gain = 0.8;
    uint32_t seed = 1;
    std::vector<MusicInstrument> instruments;
    std::vector<MusicNote> notes;  // in order of startFrame
    MusicEffects effects;

    bool usable() const { return loopFrames > 0 && !notes.empty(); }
};

// Reads the recipe; problems are logged. An unusable recipe gives a score that is not usable().
MusicScore parseMusicScore(const nlohmann::json& recipe, int sampleRate);

}  // namespace platform
