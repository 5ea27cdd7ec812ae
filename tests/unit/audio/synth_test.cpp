/*
 * Feeds JSON recipes to synthesizeClip and measures the samples that come out, since the waveform
 * is the only evidence of what was played. Pitch is measured by counting zero crossings, timing
 * and panning by the peak within a slice or a channel. The later tests cover repeatability and bad
 * input, where a usable clip must still come back and the log must say what was wrong. Note names
 * are checked separately through noteToHz.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/note_pitch.h"

namespace platform {
namespace {
using audio_test::peakOf;
using nlohmann::json;

// Upward zero crossings of the left channel over frames [begin, end).
int risingCrossings(const Pcm& pcm, int begin, int end) {
    int count = 0;
    // Starts one frame late because each step compares a frame with the one before it, which must
    // not lie before begin.
    for (int f = begin + 1; f < end; ++f) {
        // Samples are interleaved, so 2 * f is the left sample of frame f. Zero counts as the
        // upper side: -5, 0, 7 is one crossing, not two, which gives one count per cycle of a
        // plain tone.
        if (pcm.samples[2 * (f - 1)] < 0 && pcm.samples[2 * f] >= 0) ++count;
    }
    return count;
}

// Pulls one side out of the interleaved samples: 0 is left, 1 is right.
std::vector<int16_t> channel(const Pcm& pcm, int which) {
    std::vector<int16_t> out;
    for (std::size_t i = static_cast<std::size_t>(which); i < pcm.samples.size(); i += 2) {
        out.push_back(pcm.samples[i]);
    }
    return out;
}

TEST(AudioNotePitch, ReadsScientificPitchNames) {
    const struct {
        const char* name;
        double hz;  // 0 = unreadable
    } cases[] = {
        {"A4", 440.0},  {"C4", 261.626}, {"F#5", 739.989}, {"Bb3", 233.082},
        {"c-1", 8.176}, {"B9", 15804.3}, {"H4", 0},        {"A", 0},
        {"A#", 0},      {"C10", 0},      {"A4x", 0},       {"", 0},
    };
    // The readable names show that lower case, flats and octave -1 are accepted; the others lack
    // an octave, go past octave 9, use an unknown letter or have trailing text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hz = noteToHz(c.name);
        if (c.hz == 0) {
            EXPECT_FALSE(hz.has_value());
        } else {
            ASSERT_TRUE(hz.has_value());
            // The tolerance is relative, so low notes are held as tightly as high ones: 0.044 Hz
            // at A4, but under 0.001 Hz at c-1.
            EXPECT_NEAR(*hz, c.hz, c.hz * 1e-4);
        }
    }
}

TEST(AudioSynth, PitchAndLengthFollowTheSampleRate) {
    const json recipe = json::parse(R"({"layers": [{"wave": "sine", "freq": 1000, "attackSec": 0.01,
        "sustain": 1, "lengthSec": 0.5, "releaseSec": 0.05, "gain": 0.5}]})");
    // The counting window runs from 0.1 s to 0.4 s at any rate. At 22050 that is frames 2205 to
    // 8820, or 0.3 s, hence 300 cycles; the margin of one allows for where the edges cut a cycle.
    for (const int rate : {22050, 44100, 48000}) {
        SCOPED_TRACE(rate);
        const Pcm pcm = synthesizeClip(recipe, rate);
        EXPECT_EQ(pcm.sampleRate, rate);
        // The held length of 0.5 s plus the release of 0.05 s; the attack falls inside the held
        // length.
        EXPECT_NEAR(pcm.durationSec(), 0.55, 0.001);
        // 1000 cycles a second while the note is held.
        EXPECT_NEAR(risingCrossings(pcm, rate / 10, rate * 4 / 10), 300, 1);
        // A held note's release still ends at exact silence.
        EXPECT_EQ(pcm.samples[pcm.samples.size() - 2], 0);
        EXPECT_EQ(pcm.samples.back(), 0);
    }
}

TEST(AudioSynth, GlideEndsAtItsTargetPitch) {
    const Pcm pcm = synthesizeClip(json::parse(R"({"layers": [{"freq": "A4", "freqEnd": "A5",
        "glideSec": 0.1, "sustain": 1, "lengthSec": 0.6, "gain": 0.5}]})"),
                                   44100);
    // Rising exponentially from 440 to 880 Hz over 0.1 s: 44 / ln 2 cycles.
    EXPECT_NEAR(risingCrossings(pcm, 0, 4410), 63.5, 2);
    // Skips to 0.2 s, well past the end of the glide, and counts for 0.3 s: 880 * 0.3 = 264.
    EXPECT_NEAR(risingCrossings(pcm, 8820, 8820 + 13230), 264, 1);  // then 880 Hz
}

TEST(AudioSynth, LayersStartAtTheirOffsetsAndNotesStepThrough) {
    const Pcm pcm = synthesizeClip(json::parse(R"({"layers": [{"notes": ["A4", "A5"],
        "startSec": 0.1, "stepSec": 0.2, "decaySec": 0.05, "releaseSec": 0.01}]})"),
                                   44100);
    const std::vector<int16_t> left = channel(pcm, 0);
    // Peak of the left channel between two times, the end excluded. The windows below stop just
    // short of 0.1 s and 0.3 s so that the note starting there is not caught.
    auto loudIn = [&](double fromSec, double toSec) {
        return peakOf(std::vector<int16_t>(left.begin() + static_cast<long>(fromSec * 44100),
                                           left.begin() + static_cast<long>(toSec * 44100)));
    };
    EXPECT_EQ(loudIn(0.0, 0.0999), 0);     // nothing before the first note
    EXPECT_GT(loudIn(0.1, 0.12), 3000);    // first note
    EXPECT_LT(loudIn(0.25, 0.2999), 100);  // it has died away
    EXPECT_GT(loudIn(0.3, 0.32), 3000);    // second note, one step later
    EXPECT_NEAR(pcm.durationSec(), 0.3 + 0.002 + 0.05 + 0.01, 0.001);
}

TEST(AudioSynth, PanPlacesALayerBetweenTheSpeakers) {
    const struct {
        double pan;
        bool leftSounds, rightSounds;
    } cases[] = {{-1.0, true, false}, {0.0, true, true}, {1.0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pan);
        // Apart from pan the layer is empty, so defaults make the sound. The nested braces build a
        // list holding one object.
        const Pcm pcm = synthesizeClip(json{{"layers", {{{"pan", c.pan}}}}}, 44100);
        EXPECT_EQ(peakOf(channel(pcm, 0)) > 1000, c.leftSounds);
        EXPECT_EQ(peakOf(channel(pcm, 1)) > 1000, c.rightSounds);
    }
}

TEST(AudioSynth, LoudMixesBendBelowFullScaleInsteadOfClipping) {
    const Pcm pcm = synthesizeClip(json::parse(R"({"gain": 4, "layers": [
        {"wave": "square", "freq": 110, "gain": 2}, {"wave": "saw", "freq": 220, "gain": 2},
        {"wave": "noise", "gain": 2}]})"),
                                   44100);
    const int peak = peakOf(pcm.samples);
    // The lower bound, 29490, proves the mix really was driven hard; without it a quiet clip would
    // pass as unclipped.
    EXPECT_GT(peak, 32767 * 9 / 10);
    EXPECT_LT(peak, 32767);
}

TEST(AudioSynth, SameRecipeSameSamplesAndTheSeedPicksTheNoise) {
    const json recipe = json::parse(R"({"seed": 3, "layers": [{"wave": "noise", "lowpassHz": 3000},
        {"wave": "saw", "unison": 3, "detuneCents": 12, "freq": 200}]})");
    json reseeded = recipe;
    reseeded["seed"] = 4;
    const Pcm first = synthesizeClip(recipe, 44100);
    // Compares samples exactly, with no tolerance, so any state carried over from one call to the
    // next would show.
    EXPECT_EQ(synthesizeClip(recipe, 44100).samples, first.samples);
    EXPECT_NE(synthesizeClip(reseeded, 44100).samples, first.samples);
    // Without a seed the noise still repeats: it is derived from the recipe.
    json unseeded = recipe;
    unseeded.erase("seed");
    EXPECT_EQ(synthesizeClip(unseeded, 44100).samples, synthesizeClip(unseeded, 44100).samples);
}

TEST(AudioSynth, UnusableRecipesLogAndGiveAShortSilence) {
    const char* recipes[] = {
        R"(null)",
        R"("click")",
        R"({})",
        R"({"layers": []})",
        R"({"layers": {"wave": "sine"}})",
        R"({"layers": [3, "x", null]})",
    };
    for (const char* text : recipes) {
        SCOPED_TRACE(text);
        audio_test::LogCapture log;
        // The third argument is the name that log messages use for the clip.
        const Pcm pcm = synthesizeClip(json::parse(text), 44100, "broken");
        // The fallback has a real length, so a caller never has to handle an empty clip.
        EXPECT_NEAR(pcm.durationSec(), kFallbackClipSec, 0.001);
        EXPECT_EQ(peakOf(pcm.samples), 0);
        EXPECT_TRUE(log.mentions("clip 'broken'"));
    }
}

TEST(AudioSynth, BadFieldsAreNamedInTheLogAndFallBackToDefaults) {
    const struct {
        const char* layer;
        const char* complaint;
    } cases[] = {
        {R"({"wave": "buzz"})", "unknown wave"},
        {R"({"freq": "H9"})", "unknown note name"},
        {R"({"freq": [1, 2]})", "a pitch should be"},
        {R"({"gain": "loud"})", "\"gain\" should be a number"},
        {R"({"decaySec": -1})", "outside"},
        {R"({"decay": 0.2})", "unknown field \"decay\""},
        {R"({"wave": "saw", "fm": {"ratio": 2}})", "only sine"},
        {R"({"notes": "A4 B4"})", "\"notes\" should be a list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        audio_test::LogCapture log;
        // Each case spoils one field of a single layer. The log counts layers from 1, so the first
        // is "layer 1".
        const Pcm pcm = synthesizeClip(json{{"layers", {json::parse(c.layer)}}}, 44100, "odd");
        EXPECT_TRUE(log.mentions(c.complaint));
        EXPECT_TRUE(log.mentions("clip 'odd' layer 1"));
        EXPECT_GT(peakOf(pcm.samples), 1000);  // still plays, with the default
    }
}

TEST(AudioSynth, OverlongRecipesAreCutAndFadedAndBadRatesReplaced) {
    audio_test::LogCapture log;
    // The note would hold at full level for 25 s, so a zero last sample can only come from the
    // fade applied at the cut.
    const Pcm longClip = synthesizeClip(
        json::parse(R"({"layers": [{"sustain": 1, "lengthSec": 25}]})"), 8000, "long");
    EXPECT_NEAR(longClip.durationSec(), kLongestClipSec, 0.001);
    EXPECT_EQ(longClip.samples.back(), 0);
    EXPECT_TRUE(log.mentions("cut short"));

    const Pcm oddRate = synthesizeClip(json::parse(R"({"layers": [{}]})"), 0, "rate");
    EXPECT_EQ(oddRate.sampleRate, 44100);
    EXPECT_TRUE(log.mentions("sample rate 0"));
}

}  // namespace
}  // namespace platform
