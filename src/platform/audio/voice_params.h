#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace platform {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// The parameters of one synthesizer voice, read from a layer of a recipe (the format is
// described in synth.h). Music instruments use the same fields.
struct VoiceParams {
    Wave wave = Wave::Sine;
    double freqHz = 440.0;
    std::optional<double> freqEndHz;  // glide target; none = steady pitch
    double glideSec = 0.0;            // 0 = glide over the whole note
    double dutyCycle = 0.5;           // square only
    int unison = 1;                   // detuned copies of the oscillator
    double detuneCents = 0.0;         // spread of the unison copies

    double fmRatio = 0.0;  // 0 = no frequency modulation
    double fmIndex = 0.0;
    double fmIndexEnd = 0.0;
    double fmDecaySec = 0.3;

    double attackSec = 0.002;
    double decaySec = 0.3;  // time to fall 60 dB toward the sustain level
    double sustainLevel = 0.0;
    double lengthSec = 0.0;  // note held this long before release; 0 = attack + decay
    double releaseSec = 0.03;

    double lowpassHz = 0.0;  // 0 = open
    std::optional<double> lowpassEndHz;
    int lowpassPoles = 1;
    double highpassHz = 0.0;  // 0 = none

    double startSec = 0.0;
    double gain = 0.5;
    double pan = 0.0;  // -1 left .. +1 right
    std::optional<double> panEnd;

    // Seconds from the start of the note to the release, for a note of default length.
    double heldSec() const { return lengthSec > 0.0 ? lengthSec : attackSec + decaySec; }
};

// Reads one layer object. Bad fields are logged (naming `where`) and replaced by defaults.
VoiceParams parseVoiceParams(const nlohmann::json& layer, std::string_view where);

}  // namespace platform
