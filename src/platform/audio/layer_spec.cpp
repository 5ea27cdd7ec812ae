/*
 * Turns one JSON layer of a sound recipe into a LayerSpec. parseLayerSpec() gives each number a
 * default and a permitted range, while readWave() and readFm() handle the two fields that need
 * more than that. Order matters where one value leans on another: the wave is read before the
 * modulation, and start values before the end values that fall back on them. Problems found here
 * are logged with `where` and parsing goes on, so one bad field does not reject the layer.
 */
#include "platform/audio/layer_spec.h"

#include <string>

#include "platform/audio/recipe_fields.h"
#include "platform/core/log.h"

namespace platform {
namespace {

Wave readWave(const nlohmann::json& layer, std::string_view where) {
    const auto it = layer.find("wave");
    if (it == layer.end()) return Wave::Sine;
    // A value that is not a string is turned into its JSON text, so 3 becomes "3", matches no name
    // and gets the same warning.
    const std::string name = it->is_string() ? it->get<std::string>() : it->dump();
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    logWarning("sounds: " + std::string(where) + ": unknown wave \"" + name + "\"; using sine");
    return Wave::Sine;
}

void readFm(const nlohmann::json& layer, LayerSpec& spec, std::string_view where) {
    const auto it = layer.find("fm");
    if (it == layer.end()) return;
    const std::string fmWhere = std::string(where) + " fm";
    if (!it->is_object()) {
        logWarning("sounds: " + fmWhere + ": should be an object; ignored");
        return;
    }
    warnUnknownFields(*it, {"ratio", "index", "indexEnd", "decaySec"}, fmWhere);
    spec.fmRatio = readNumber(*it, "ratio", 1.0, 0.0, 16.0, fmWhere);
    spec.fmIndex = readNumber(*it, "index", 1.0, 0.0, 20.0, fmWhere);
    spec.fmIndexEnd = readNumber(*it, "indexEnd", 0.0, 0.0, 20.0, fmWhere);
    spec.fmDecaySec = readNumber(*it, "decaySec", 0.3, 0.001, 20.0, fmWhere);
    // Needs spec.wave to be set already. The check comes last, so the fields above are still read
    // for other waves; only the ratio is then zeroed, and the index and decay values stay as read.
    if (spec.wave != Wave::Sine) {
        logWarning("sounds: " + fmWhere + ": only sine layers are modulated; ignored");
        spec.fmRatio = 0.0;
    }
}

}  // namespace

LayerSpec parseLayerSpec(const nlohmann::json& layer, std::string_view where) {
    LayerSpec spec;
    // "notes", "stepSec" and "stepGain" are listed though not read here, so a layer that carries
    // them raises no unknown-field warning.
    warnUnknownFields(
        layer,
        {"wave",        "freq",      "freqEnd",      "glideSec",     "duty",       "unison",
         "detuneCents", "fm",        "attackSec",    "decaySec",     "sustain",    "lengthSec",
         "releaseSec",  "lowpassHz", "lowpassEndHz", "lowpassPoles", "highpassHz", "startSec",
         "gain",        "pan",       "panEnd",       "notes",        "stepSec",    "stepGain"},
        where);
    spec.wave = readWave(layer, where);
    spec.freqHz = readPitchHz(layer, "freq", 440.0, where);
    if (layer.contains("freqEnd"))
        spec.freqEndHz = readPitchHz(layer, "freqEnd", spec.freqHz, where);
    spec.glideSec = readNumber(layer, "glideSec", 0.0, 0.0, 30.0, where);
    spec.dutyCycle = readNumber(layer, "duty", 0.5, 0.05, 0.95, where);
    // The cast drops any fraction: 2.7 gives 2.
    spec.unison = static_cast<int>(readNumber(layer, "unison", 1, 1, 4, where));
    spec.detuneCents = readNumber(layer, "detuneCents", 0.0, 0.0, 100.0, where);
    readFm(layer, spec, where);

    spec.attackSec = readNumber(layer, "attackSec", 0.002, 0.0, 10.0, where);
    spec.decaySec = readNumber(layer, "decaySec", 0.3, 0.001, 30.0, where);
    spec.sustainLevel = readNumber(layer, "sustain", 0.0, 0.0, 1.0, where);
    spec.lengthSec = readNumber(layer, "lengthSec", 0.0, 0.0, 30.0, where);
    spec.releaseSec = readNumber(layer, "releaseSec", 0.03, 0.001, 30.0, where);

    spec.lowpassHz = readNumber(layer, "lowpassHz", 0.0, 0.0, 20000.0, where);
    if (layer.contains("lowpassEndHz")) {
        spec.lowpassEndHz = readNumber(layer, "lowpassEndHz", spec.lowpassHz, 20.0, 20000.0, where);
        // A sweep end without a start is dropped: with "lowpassEndHz" at 500 and no "lowpassHz",
        // the start is 0, so the end is reset.
        if (spec.lowpassHz <= 0.0) {
            logWarning("sounds: " + std::string(where) + ": \"lowpassEndHz\" needs \"lowpassHz\"");
            spec.lowpassEndHz.reset();
        }
    }
    spec.lowpassPoles = static_cast<int>(readNumber(layer, "lowpassPoles", 1, 1, 4, where));
    spec.highpassHz = readNumber(layer, "highpassHz", 0.0, 0.0, 20000.0, where);

    spec.startSec = readNumber(layer, "startSec", 0.0, 0.0, 30.0, where);
    spec.gain = readNumber(layer, "gain", 0.5, 0.0, 4.0, where);
    spec.pan = readNumber(layer, "pan", 0.0, -1.0, 1.0, where);
    if (layer.contains("panEnd"))
        spec.panEnd = readNumber(layer, "panEnd", spec.pan, -1.0, 1.0, where);
    return spec;
}

}  // namespace platform
