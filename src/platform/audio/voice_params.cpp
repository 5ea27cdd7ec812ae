/*
 * Turns one JSON layer into a VoiceParams, giving each number a default and an allowed range.
 * parseVoiceParams reports unknown keys first, then fills the fields group by group through the
 * shared field readers and the two helpers here. The order matters: the wave must be known before
 * readFm checks it, and a start value must be read before the optional end value that falls back
 * to it.
 */
#include "platform/audio/voice_params.h"

#include <string>

#include "platform/audio/recipe_fields.h"
#include "platform/core/log.h"

namespace platform {
namespace {

Wave readWave(const nlohmann::json& layer, std::string_view where) {
    const auto it = layer.find("wave");
    if (it == layer.end()) return Wave::Sine;
    // A value that is not a string becomes its JSON text, because get<std::string> would throw on
    // it. The number 3 is then reported as unknown wave "3" and gives sine.
    const std::string name = it->is_string() ? it->get<std::string>() : it->dump();
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    logWarning("sounds: " + std::string(where) + ": unknown wave \"" + name + "\"; using sine");
    return Wave::Sine;
}

// Without an "fm" key the ratio stays 0 and modulation is off. An empty object turns it on, with
// ratio 1 and an index falling from 1 to 0.
void readFm(const nlohmann::json& layer, VoiceParams& params, std::string_view where) {
    const auto it = layer.find("fm");
    if (it == layer.end()) return;
    const std::string fmWhere = std::string(where) + " fm";
    if (!it->is_object()) {
        logWarning("sounds: " + fmWhere + ": should be an object; ignored");
        return;
    }
    warnUnknownFields(*it, {"ratio", "index", "indexEnd", "decaySec"}, fmWhere);
    params.fmRatio = readNumber(*it, "ratio", 1.0, 0.0, 16.0, fmWhere);
    params.fmIndex = readNumber(*it, "index", 1.0, 0.0, 20.0, fmWhere);
    params.fmIndexEnd = readNumber(*it, "indexEnd", 0.0, 0.0, 20.0, fmWhere);
    params.fmDecaySec = readNumber(*it, "decaySec", 0.3, 0.001, 20.0, fmWhere);
    if (params.wave != Wave::Sine) {
        logWarning("sounds: " + fmWhere + ": only sine layers are modulated; ignored");
        // Ratio 0 is what switches modulation off; the index and decay values stay as read.
        params.fmRatio = 0.0;
    }
}

}  // namespace

VoiceParams parseVoiceParams(const nlohmann::json& layer, std::string_view where) {
    VoiceParams params;
    warnUnknownFields(
        layer,
        {"wave",        "freq",      "freqEnd",      "glideSec",     "duty",       "unison",
         "detuneCents", "fm",        "attackSec",    "decaySec",     "sustain",    "lengthSec",
         "releaseSec",  "lowpassHz", "lowpassEndHz", "lowpassPoles", "highpassHz", "startSec",
         "gain",        "pan",       "panEnd",       "notes",        "stepSec",    "stepGain"},
        where);
    params.wave = readWave(layer, where);
    params.freqHz = readPitchHz(layer, "freq", 440.0, where);
    // The optional is filled only when the key exists, which is how a glide is told from a steady
    // pitch.
    if (layer.contains("freqEnd"))
        params.freqEndHz = readPitchHz(layer, "freqEnd", params.freqHz, where);
    params.glideSec = readNumber(layer, "glideSec", 0.0, 0.0, 30.0, where);
    params.dutyCycle = readNumber(layer, "duty", 0.5, 0.05, 0.95, where);
    // The cast drops any fraction, so 2.7 gives 2 copies. The limit of 4 matches kMaxUnison, the
    // size of the per-oscillator arrays in SynthVoice, so the two must change together.
    params.unison = static_cast<int>(readNumber(layer, "unison", 1, 1, 4, where));
    params.detuneCents = readNumber(layer, "detuneCents", 0.0, 0.0, 100.0, where);
    readFm(layer, params, where);

    params.attackSec = readNumber(layer, "attackSec", 0.002, 0.0, 10.0, where);
    params.decaySec = readNumber(layer, "decaySec", 0.3, 0.001, 30.0, where);
    params.sustainLevel = readNumber(layer, "sustain", 0.0, 0.0, 1.0, where);
    // Zero is kept as a marker: heldSec() then returns attack plus decay, 0.302 s with the
    // defaults above.
    params.lengthSec = readNumber(layer, "lengthSec", 0.0, 0.0, 30.0, where);
    params.releaseSec = readNumber(layer, "releaseSec", 0.03, 0.001, 30.0, where);

    params.lowpassHz = readNumber(layer, "lowpassHz", 0.0, 0.0, 20000.0, where);
    if (layer.contains("lowpassEndHz")) {
        params.lowpassEndHz =
            readNumber(layer, "lowpassEndHz", params.lowpassHz, 20.0, 20000.0, where);
        // A sweep needs a start cutoff, since 0 means the filter is open. An end of 800 with no
        // "lowpassHz" is read, reported and dropped again.
        if (params.lowpassHz <= 0.0) {
            logWarning("sounds: " + std::string(where) + ": \"lowpassEndHz\" needs \"lowpassHz\"");
            params.lowpassEndHz.reset();
        }
    }
    // SynthVoice keeps four lowpass states, which the upper limit of 4 matches.
    params.lowpassPoles = static_cast<int>(readNumber(layer, "lowpassPoles", 1, 1, 4, where));
    params.highpassHz = readNumber(layer, "highpassHz", 0.0, 0.0, 20000.0, where);

    params.startSec = readNumber(layer, "startSec", 0.0, 0.0, 30.0, where);
    params.gain = readNumber(layer, "gain", 0.5, 0.0, 4.0, where);
    params.pan = readNumber(layer, "pan", 0.0, -1.0, 1.0, where);
    if (layer.contains("panEnd"))
        params.panEnd = readNumber(layer, "panEnd", params.pan, -1.0, 1.0, where);
    return params;
}

}  // namespace platform
