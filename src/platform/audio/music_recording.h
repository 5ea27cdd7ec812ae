#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/adpcm.h"

namespace platform {

// The background music rendered ahead of time, so nothing is synthesized while it plays:
// the opening of the first pass (until the tails of an earlier pass would have died away,
// where it joins the loop) and the seamless loop, which is the score's second pass. Made at
// build time from the same recipe and synth the game would play live, and stored beside the
// data as music.kmus.
struct MusicRecording {
    int sampleRate = 0;
    int64_t loopFrames = 0;
    int64_t introFrames = 0;  // the first pass's own frames; after them the loop plays on
    AdpcmStereo intro;
    AdpcmStereo loop;
};

// What a stored recording must match to stand in for the recipe at this rate: a hash of the
// recipe, the rate and the file's layout.
uint64_t musicFingerprint(const nlohmann::json& recipe, int sampleRate);

// The recipe's first two passes as synthesized, interleaved stereo. The first differs from the
// second only in its opening: the second still rings with the tails of the pass before it, as
// every later pass does, so it is the seamless loop.
struct MusicPasses {
    int sampleRate = 0;
    int64_t loopFrames = 0;
    int64_t openingFrames = 0;  // of the first pass, after which it sounds as the second does
    std::vector<int16_t> first;
    std::vector<int16_t> second;
};

// nullptr for a recipe that gives silence.
std::unique_ptr<MusicPasses> renderMusicPasses(const nlohmann::json& recipe, int sampleRate);

// The music as one buffer for a player that loops a stretch of a buffer (the browser's buffer
// source): the first pass's opening, the rest of the second pass, then the second pass's own
// start, in planar floats. Played through once and then looped from `loopStart` to its end, it
// sounds as the live tune does: the loop turned to begin where the opening hands over.
struct LoopingMusicBuffer {
    int sampleRate = 0;
    int64_t loopStart = 0;  // frames
    std::vector<float> left;
    std::vector<float> right;
};
LoopingMusicBuffer loopingMusicBuffer(const MusicPasses& passes);

// Renders the recipe's first two passes and keeps what the player will hear; nullptr for a
// recipe that gives silence.
std::unique_ptr<MusicRecording> recordMusic(const nlohmann::json& recipe, int sampleRate);

std::string encodeMusicRecording(const MusicRecording& recording, uint64_t fingerprint);
// nullptr (with the reason in `whyNot`) for bytes that are not a recording of this
// fingerprint: another recipe, a stale build, a truncated or damaged file.
std::unique_ptr<MusicRecording> decodeMusicRecording(std::string_view bytes, uint64_t fingerprint,
                                                     std::string& whyNot);
// The file's recording, or nullptr with a log line when it cannot be used.
std::unique_ptr<MusicRecording> loadMusicRecording(const std::filesystem::path& file,
                                                   uint64_t fingerprint);

}  // namespace platform
