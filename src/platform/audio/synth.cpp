/*
 * Renders a recipe to interleaved stereo PCM in stages. Layers are expanded into planned notes,
 * each note becomes a voice with a start frame, and the voices are summed into float buffers that
 * are then scaled and converted to 16 bits. The voices are all built before mixing starts, because
 * the buffers need the end of the longest one. Recipes without a usable layer give a short
 * silence, so callers get a playable clip either way.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/dsp.h"
#include "platform/audio/recipe_fields.h"
#include "platform/audio/synth_voice.h"
#include "platform/audio/voice_params.h"
#include "platform/core/log.h"

namespace platform {
namespace {

constexpr int kDefaultSampleRate = 44100;

Pcm silentClip(int sampleRate) {
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 2;
    // Two samples per frame: at 44.1 kHz, 0.05 s is 2205 frames, or 4410 zeros.
    pcm.samples.assign(static_cast<std::size_t>(kFallbackClipSec * sampleRate) * 2, 0);
    return pcm;
}

uint32_t recipeSeed(const nlohmann::json& recipe, std::string_view where) {
    // A fixed seed keeps the noise unchanged while other fields are edited; without one, an edit
    // changes the hashed text as well.
    if (recipe.contains("seed")) {
        return static_cast<uint32_t>(readNumber(recipe, "seed", 1, 0, 4294967295.0, where));
    }
    // FNV-1a over the recipe's text: the same on every platform, unlike std::hash.
    uint32_t hash = 2166136261u;
    // dump writes object keys in sorted order, so the order of fields in the file does not affect
    // the seed.
    for (const char c : recipe.dump()) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// One note to render: a layer, its pitch and where it starts.
struct PlannedNote {
    VoiceParams params;
    // Kept apart from params.freqHz, which stays the layer's own pitch. SynthVoice takes its glide
    // ratio from that one, so the notes of a list glide by the same interval.
    double freqHz;
    double startSec;
    float gainScale;
};

// Expands a layer into its notes ("notes" repeats the layer once per pitch).
void planLayer(const nlohmann::json& layer, std::string_view where,
               std::vector<PlannedNote>& notes) {
    const VoiceParams params = parseVoiceParams(layer, where);
    const auto list = layer.find("notes");
    if (list == layer.end()) {
        notes.push_back({params, params.freqHz, params.startSec, 1.0f});
        return;
    }
    if (!list->is_array() || list->empty()) {
        logWarning("sounds: " + std::string(where) + ": \"notes\" should be a list of pitches; " +
                   "playing \"freq\" once");
        notes.push_back({params, params.freqHz, params.startSec, 1.0f});
        return;
    }
    const double stepSec = readNumber(layer, "stepSec", 0.0, 0.0, 5.0, where);
    const double stepGain = readNumber(layer, "stepGain", 1.0, 0.0, 4.0, where);
    // Gain compounds from note to note while time advances evenly: with stepGain 0.5 and stepSec
    // 0.1, a layer starting at 0.2 s plays at 0.2, 0.3 and 0.4 s with scales 1, 0.5 and 0.25.
    double gainScale = 1.0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const double freqHz = pitchValueHz((*list)[i], params.freqHz,
                                           std::string(where) + " note " + std::to_string(i + 1));
        notes.push_back({params, freqHz, params.startSec + stepSec * static_cast<double>(i),
                         static_cast<float>(gainScale)});
        gainScale *= stepGain;
    }
}

}  // namespace

Pcm synthesizeClip(const nlohmann::json& recipe, int sampleRate, std::string_view name) {
    const std::string where = "clip '" + std::string(name) + "'";
    // Settled first, because the silent fallbacks below also size their buffers from the rate.
    if (sampleRate < 8000 || sampleRate > 192000) {
        logWarning("sounds: " + where + ": sample rate " + std::to_string(sampleRate) +
                   " is not supported; using " + std::to_string(kDefaultSampleRate));
        sampleRate = kDefaultSampleRate;
    }
    if (!recipe.is_object()) {
        logWarning("sounds: " + where + ": recipe should be an object; using silence");
        return silentClip(sampleRate);
    }
    warnUnknownFields(recipe, {"gain", "seed", "layers"}, where);
    const auto layers = recipe.find("layers");
    if (layers == recipe.end() || !layers->is_array() || layers->empty()) {
        logWarning("sounds: " + where + ": \"layers\" should be a non-empty list; using silence");
        return silentClip(sampleRate);
    }

    std::vector<PlannedNote> notes;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        const std::string layerWhere = where + " layer " + std::to_string(i + 1);
        if (!(*layers)[i].is_object()) {
            logWarning("sounds: " + layerWhere + ": should be an object; skipped");
            continue;
        }
        planLayer((*layers)[i], layerWhere, notes);
    }
    if (notes.empty()) {
        logWarning("sounds: " + where + ": no usable layer; using silence");
        return silentClip(sampleRate);
    }

    const uint32_t seed = recipeSeed(recipe, where);
    const auto longestFrames = static_cast<int64_t>(kLongestClipSec * sampleRate);
    // voices and startFrames share the index of notes; the mixing loop relies on that.
    std::vector<SynthVoice> voices;
    std::vector<int64_t> startFrames;
    int64_t totalFrames = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const PlannedNote& note = notes[i];
        // The index runs across all layers, so inserting a note changes the index mixed into the
        // seed of the notes after it.
        voices.emplace_back(note.params, sampleRate, note.freqHz, note.params.heldSec(),
                            note.gainScale, dsp::mixSeed(seed, static_cast<uint32_t>(i)));
        startFrames.push_back(static_cast<int64_t>(std::llround(note.startSec * sampleRate)));
        // The clip lasts until the latest voice ends, release included, which need not be the
        // voice that starts last.
        totalFrames = std::max(totalFrames, startFrames.back() + voices.back().totalFrames());
    }
    const bool cutShort = totalFrames > longestFrames;
    if (cutShort) {
        logWarning("sounds: " + where + ": longer than " + std::to_string(kLongestClipSec) +
                   " s; cut short");
        totalFrames = longestFrames;
    }

    std::vector<float> left(static_cast<std::size_t>(totalFrames), 0.0f);
    std::vector<float> right(static_cast<std::size_t>(totalFrames), 0.0f);
    for (std::size_t i = 0; i < voices.size(); ++i) {
        const int64_t start = startFrames[i];
        // After a cut a voice may start past the end; it would get a negative frame count and a
        // pointer outside the buffers.
        if (start >= totalFrames) continue;
        const int frames = static_cast<int>(std::min(totalFrames - start, voices[i].totalFrames()));
        // render adds to the buffers, so overlapping notes sum.
        voices[i].render(left.data() + start, right.data() + start, frames);
    }

    if (cutShort) {
        // Fade the cut so it does not end on a click.
        const int64_t fadeFrames = std::min<int64_t>(totalFrames, sampleRate / 50);
        // Counts back from the end, so the last frame is multiplied by 0 and earlier ones by more.
        // At 44.1 kHz the fade spans 882 frames, or 20 ms.
        for (int64_t i = 0; i < fadeFrames; ++i) {
            const float fade = static_cast<float>(i) / static_cast<float>(fadeFrames);
            left[static_cast<std::size_t>(totalFrames - 1 - i)] *= fade;
            right[static_cast<std::size_t>(totalFrames - 1 - i)] *= fade;
        }
    }

    // The gain applies to the float mix, ahead of the conversion to 16 bits.
    const auto gain = static_cast<float>(readNumber(recipe, "gain", 1.0, 0.0, 4.0, where));
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 2;
    pcm.samples.resize(static_cast<std::size_t>(totalFrames) * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Left and right alternate: frame 3 lands in samples 6 and 7.
        pcm.samples[2 * i] = dsp::toInt16(left[i] * gain);
        pcm.samples[2 * i + 1] = dsp::toInt16(right[i] * gain);
    }
    return pcm;
}

}  // namespace platform
