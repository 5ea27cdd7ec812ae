#pragma once

// The background music is generated while it plays, from a recipe (the "music" entry of
// data/sounds.json): a chord progression that loops, and parts that play over it.
//
//   {
//     "bpm": 76, "beatsPerBar": 4, "barsPerChord": 2, "gain": 0.8, "seed": 5,
//     "chords": [ {"root": "D2", "notes": "F#3 A3 C#4 E4"}, ... ],   one per barsPerChord bars;
//                                          the loop is (chords x barsPerChord) bars long
//     "parts": [ {"play": ..., "voice": {layer}, "echoSend": 0-1, "reverbSend": 0-1,
//                 "octave": shift, "legato": held-length factor, "humanize": 0-1}, ... ],
//     "echo":   {"delayBeats": 0.75, "feedback": 0.3, "lowpassHz": 2500, "return": 0.5},
//     "reverb": {"size": 0.8, "damping": 0.4, "return": 0.5}
//   }
//
// "voice" is a layer as in a clip recipe (synth.h); its pitch comes from the part. "play" is:
//   "chords"    every chord note, held for the whole chord (pads)
//   "bass"      the chord's root at "hits": [[beatInBar, lengthBeats(, gain)], ...]
//   "arpeggio"  chord notes every "stepBeats", in "pattern" order (indices into the chord, past
//               its end climbing an octave; -1 rests), each held "lengthBeats"
//   "melody"    "bars": one string per bar of NOTE:beats tokens, "r" resting ("r:1 F#5:1 A5:2")
//   "hits"      the voice's own pitch at "hits" (percussion)
// Notes that ring past the end of the loop carry on into its next pass, and the echo and room
// keep their tails, so the loop point cannot be heard.

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/audio/music_score.h"
#include "platform/audio/reverb.h"
#include "platform/audio/stereo_echo.h"
#include "platform/audio/synth_voice.h"

namespace platform {

struct MusicRecording;

// Streams the looping background tune, block by block and always the same for one recipe.
// render() allocates nothing and logs nothing, so it may run on the audio thread.
class MusicGenerator {
  public:
    // A recipe that cannot be used is logged and gives a generator that renders silence.
    MusicGenerator(const nlohmann::json& recipe, int sampleRate);

    // Writes `frames` interleaved stereo frames and moves on; the tune loops forever.
    void render(int16_t* out, int frames);

    int sampleRate() const { return sampleRate_; }
    // Frames in one pass of the loop (0 when silent).
    int64_t loopFrames() const { return score_.loopFrames; }
    // Frames into the current pass.
    int64_t positionFrames() const { return positionFrames_; }
    bool silent() const { return !score_.usable(); }
    // What it plays, as given: another synth (the browser's music worker) renders the same tune.
    const nlohmann::json& recipe() const { return recipe_; }

    // The same tune rendered ahead of time, played instead of synthesizing (see MusicLoop).
    void setRecording(std::shared_ptr<const MusicRecording> recording) {
        recording_ = std::move(recording);
    }
    const std::shared_ptr<const MusicRecording>& recording() const { return recording_; }

  private:
    static constexpr int kBlockFrames = 64;
    static constexpr std::size_t kMaxVoices = 64;

    struct Playing {
        SynthVoice voice;
        int instrument;
    };

    void startDueNotes();
    void renderBlock(int16_t* out, int frames);

    nlohmann::json recipe_;
    int sampleRate_;
    MusicScore score_;
    StereoEcho echo_;
    Reverb reverb_;
    std::vector<Playing> voices_;
    std::size_t nextNote_ = 0;
    int64_t positionFrames_ = 0;
    std::shared_ptr<const MusicRecording> recording_;

    // Per-block mixing buses.
    std::vector<float> voiceLeft_, voiceRight_;
    std::vector<float> dryLeft_, dryRight_;
    std::vector<float> echoLeft_, echoRight_;
    std::vector<float> roomLeft_, roomRight_;
};

}  // namespace platform
