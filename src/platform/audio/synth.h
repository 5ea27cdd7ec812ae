#pragma once

// Sound clips are synthesized from small JSON recipes, so the game ships no audio files.
//
// A clip recipe is an object:
//   {
//     "gain": 1.0,        master gain (default 1); the mix then passes a soft limiter, so peaks
//                         bend smoothly below full scale instead of clipping
//     "seed": 7,          seed of the noise (default: a hash of the recipe, so equal recipes
//                         always sound the same)
//     "layers": [ {...}, ... ]   one or more layers, mixed together
//   }
//
// A layer is one voice (every field optional):
//   sound    "wave": "sine" | "triangle" | "square" | "saw" | "noise"  (default "sine"; square
//            and saw are band-limited), "duty" (square, 0.05-0.95), "unison" (1-4 copies) with
//            "detuneCents" (their spread), "fm": {"ratio", "index", "indexEnd", "decaySec"}
//            (sine only: phase modulation by a sine at ratio x the pitch whose depth falls from
//            index to indexEnd, 60 dB per decaySec; for bells, glass and wood)
//   pitch    "freq": Hz or a note name ("A4", "F#5", "Bb3"; default 440), "freqEnd" with
//            "glideSec" (exponential glide; default over the whole note)
//   shape    "attackSec" (linear rise, default 0.002), "decaySec" (time to fall 60 dB toward
//            "sustain", default 0.3), "sustain" (0-1, default 0), "lengthSec" (held time before
//            the release; default attack + decay), "releaseSec" (default 0.03; the release
//            always ends at exact silence)
//   filters  "lowpassHz" (one-pole, 0 = open) with "lowpassPoles" (1-4) and "lowpassEndHz"
//            (exponential sweep over the held time), "highpassHz" (one-pole)
//   place    "startSec" (offset in the clip), "gain" (default 0.5), "pan" (-1 left .. 1 right)
//            with "panEnd" (linear sweep over the note)
//   repeat   "notes": [pitch, ...] plays the layer once per note, each "stepSec" after the last
//            (0 for a chord) and "stepGain" times as loud (arpeggios, chords)
//
// Bad fields are logged and replaced by their defaults; a recipe that cannot be used at all
// gives a short silent clip.

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/audio/pcm.h"

namespace platform {

inline constexpr double kLongestClipSec = 10.0;
inline constexpr double kFallbackClipSec = 0.05;

// Renders a clip recipe to stereo PCM at `sampleRate`. `name` only labels log lines.
Pcm synthesizeClip(const nlohmann::json& recipe, int sampleRate, std::string_view name = "clip");

}  // namespace platform
