/*
 * Exercises looping background music at three levels: a generator that synthesizes a JSON tune
 * live, a loop player that swaps live sound for a compressed recording, and recordings made ahead
 * and stored as bytes. The longer renders go into one interleaved 16-bit stereo vector, which is
 * cut into passes of loopFrames and compared pass against pass or with a second generator given
 * the same tune. This relies on equal recipes giving equal samples. Loop points are judged by how
 * sharply the waveform bends there, lossy recordings by their signal-to-error ratio.
 */
#include "platform/audio/music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/music_loop.h"
#include "platform/audio/music_recording.h"

namespace platform {
namespace {
using audio_test::largestBend;
using audio_test::peakOf;
using audio_test::rmsOf;
using nlohmann::json;

// A four-second loop (two bars at 120 bpm) whose pad, melody and echo all ring past the
// loop's end, so a careless loop point would cut them.
const json& shortTune() {
    // Parsed on the first call and shared by reference afterwards. The chord notes come once as a
    // single string and once as a list mixing names with a number, so every test on this tune
    // covers both forms.
    static const json tune = json::parse(R"({
      "bpm": 120, "beatsPerBar": 4, "barsPerChord": 1, "seed": 2,
      "chords": [{"root": "D2", "notes": "F#3 A3 D4"}, {"root": "A1", "notes": ["E3", "A3", 277.18]}],
      "parts": [
        {"play": "chords", "reverbSend": 0.5, "voice": {"wave": "saw", "unison": 2, "detuneCents": 6,
          "lowpassHz": 1200, "attackSec": 0.3, "sustain": 0.8, "releaseSec": 1.0, "gain": 0.1}},
        {"play": "bass", "hits": [[0, 2], [2, 2, 0.7]], "octave": 1,
         "voice": {"wave": "triangle", "lowpassHz": 500, "sustain": 0.6, "releaseSec": 0.3, "gain": 0.2}},
        {"play": "arpeggio", "stepBeats": 0.5, "pattern": [0, 1, 2, 3, -1, 2], "humanize": 0.3,
         "echoSend": 0.4, "voice": {"wave": "triangle", "decaySec": 0.6, "gain": 0.08}},
        {"play": "melody", "echoSend": 0.3, "reverbSend": 0.4, "bars": ["A5:2 F#5:2", "E5:3 C#5:1"],
         "voice": {"fm": {"ratio": 1, "index": 1}, "decaySec": 1.5, "releaseSec": 0.5, "gain": 0.15}},
        {"play": "hits", "hits": [[0.5, 0.1], [1.5, 0.1]],
         "voice": {"wave": "noise", "highpassHz": 5000, "decaySec": 0.05, "gain": 0.03}}],
      "echo": {"delayBeats": 0.75, "feedback": 0.4}, "reverb": {"size": 0.8}
    })");
    return tune;
}

// Sines only, so the music bends gently everywhere and a cut at the loop point would show; the
// last chord and melody note ring on past the loop's end.
const json& smoothTune() {
    // The beats in each melody bar must add up to beatsPerBar: "A5:2 F#5:2" gives 2 + 2 and "E5:3
    // C#5:1" gives 3 + 1. A bar of another length draws a complaint, as the bad-field cases below
    // show.
    static const json tune = json::parse(R"({
      "bpm": 120, "beatsPerBar": 4, "barsPerChord": 1,
      "chords": [{"root": "D2", "notes": "F#3 A3 D4"}, {"root": "A1", "notes": "E3 A3 C#4"}],
      "parts": [
        {"play": "chords", "reverbSend": 0.4, "voice": {"attackSec": 0.3, "sustain": 0.8, "releaseSec": 1.0, "gain": 0.12}},
        {"play": "melody", "echoSend": 0.3, "bars": ["A5:2 F#5:2", "E5:3 C#5:1"],
         "voice": {"decaySec": 1.5, "releaseSec": 0.5, "gain": 0.15}}],
      "echo": {"delayBeats": 0.75, "feedback": 0.4}, "reverb": {"size": 0.8}
    })");
    return tune;
}

// Frames are stereo pairs, so the buffer and the write offset count two samples per frame. The
// last block is cut to what is left: 353100 frames in blocks of 1024 make 344 full blocks and one
// of 844, which leaves the generator at exactly the requested frame.
std::vector<int16_t> renderFrames(MusicGenerator& music, int64_t frames, int blockFrames = 1024) {
    std::vector<int16_t> out(static_cast<std::size_t>(frames) * 2);
    for (int64_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<int64_t>(blockFrames, frames - done));
        music.render(out.data() + 2 * done, n);
        done += n;
    }
    return out;
}

// Takes its range in frames and doubles it into samples, so 4410 frames come back as 8820 values.
// The range must lie within the vector, as nothing here checks it.
std::vector<int16_t> slice(const std::vector<int16_t>& samples, int64_t fromFrame, int64_t frames) {
    return {samples.begin() + 2 * fromFrame, samples.begin() + 2 * (fromFrame + frames)};
}

// The bend at the loop point, against the bends just around it: a note cut there would stand
// out far above its neighbours.
void expectSmoothAt(const std::vector<int16_t>& samples, std::size_t seamFrame) {
    // The seam may bend at most twice as much as the sharpest spot in the 256 or so frames on
    // either side. The 4 sets a floor, so in near silence a bend of 8 still passes. Callers must
    // have rendered more than 257 frames past the seam, or the later window would run off the end.
    const int across = std::max(largestBend(samples, seamFrame - 1, seamFrame + 1), 1);
    const int before = largestBend(samples, seamFrame - 256, seamFrame - 1);
    const int after = largestBend(samples, seamFrame + 1, seamFrame + 257);
    EXPECT_LE(across, 2 * std::max({before, after, 4})) << "at frame " << seamFrame;
}

// The 300 extra frames give the window after the second seam something to read. They also show
// that the position wraps: 353100 rendered frames with a loop of 176400 leave it at 300.
TEST(AudioMusic, LoopsWithoutAClick) {
    MusicGenerator music(smoothTune(), 44100);
    const int64_t loop = music.loopFrames();
    ASSERT_EQ(loop, 4 * 44100);
    const std::vector<int16_t> out = renderFrames(music, 2 * loop + 300);
    EXPECT_EQ(music.positionFrames(), 300);
    expectSmoothAt(out, static_cast<std::size_t>(loop));
    expectSmoothAt(out, static_cast<std::size_t>(2 * loop));
}

// Passes two and three should match because both begin with the tails of the pass before them,
// whereas the first begins with nothing ringing.
TEST(AudioMusic, EveryPassIsAudibleAndFromTheSecondOnTheSame) {
    audio_test::LogCapture log;
    MusicGenerator music(shortTune(), 44100);
    ASSERT_FALSE(music.silent());
    const int64_t loop = music.loopFrames();
    const std::vector<int16_t> out = renderFrames(music, 3 * loop);
    for (int pass = 0; pass < 3; ++pass) {
        const std::vector<int16_t> samples = slice(out, pass * loop, loop);
        EXPECT_GT(rmsOf(samples), 32767 * 0.01) << "pass " << pass;
        EXPECT_LT(peakOf(samples), 32767);
    }
    // The first pass starts from silence; later ones start with the same tails carried over.
    const std::vector<int16_t> second = slice(out, loop, loop);
    const std::vector<int16_t> third = slice(out, 2 * loop, loop);
    int largestDifference = 0;
    for (std::size_t i = 0; i < second.size(); ++i) {
        largestDifference = std::max(largestDifference, std::abs(second[i] - third[i]));
    }
    // Passes may differ by 2 steps of the 16-bit range, so this is not a test for bit equality.
    // The next check compares the first tenth of a second of passes one and two, where the carried
    // tails must make a difference.
    EXPECT_LE(largestDifference, 2);
    EXPECT_NE(slice(out, 0, 4410), slice(out, loop, 4410));
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty log.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Five seconds are 220500 frames, 44100 past the loop point. Blocks of 97 and of 4096 frames end
// at different places, so any state that was reset or rounded per call would break the exact
// equality.
TEST(AudioMusic, OutputDoesNotDependOnHowItIsAskedFor) {
    MusicGenerator bigBlocks(shortTune(), 44100);
    MusicGenerator oddBlocks(shortTune(), 44100);
    const int64_t frames = 44100 * 5;  // across the loop point
    EXPECT_EQ(renderFrames(bigBlocks, frames, 4096), renderFrames(oddBlocks, frames, 97));
}

TEST(AudioMusic, TheGamesTuneIsCalmAudibleAndLoopsCleanly) {
    audio_test::LogCapture log;
    std::ifstream file(audio_test::soundsJson());
    const json recipe = json::parse(file).at("music");
    // A lower rate keeps the whole pass quick to render under the sanitizers.
    const int rate = 11025;
    // The generator takes the output rate separately from the recipe, so the same tune has fewer
    // frames here. Everything below is therefore derived from loopFrames and rate, not from 44100.
    MusicGenerator music(recipe, rate);
    ASSERT_FALSE(music.silent());
    const int64_t loop = music.loopFrames();
    const double loopSec = static_cast<double>(loop) / rate;
    const double bpm = recipe.value("bpm", 0.0);
    // A recipe without "bpm" reads as 0 and fails here.
    EXPECT_GE(bpm, 60.0);
    EXPECT_LE(bpm, 90.0);
    // Seconds times beats per second, divided by beats per bar: 4 s at 120 bpm in four would be 8
    // beats, or 2 bars. The 1e-6 in the bounds absorbs floating-point rounding at exactly 16 or 32
    // bars.
    const double bars = loopSec * bpm / 60.0 / recipe.value("beatsPerBar", 4);
    EXPECT_GE(bars, 16.0 - 1e-6);
    EXPECT_LE(bars, 32.0 + 1e-6);

    // One second more than a pass, so that the seam at the loop's end has enough frames after it.
    // Loudness and peak are measured on the first pass alone.
    const std::vector<int16_t> out = renderFrames(music, loop + rate);
    const std::vector<int16_t> pass = slice(out, 0, loop);
    EXPECT_GT(rmsOf(pass), 32767 * 0.02);
    EXPECT_LT(peakOf(pass), 32767 * 9 / 10);
    expectSmoothAt(out, static_cast<std::size_t>(loop));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST(AudioMusic, UnusableRecipesLogAndPlaySilence) {
    const char* recipes[] = {
        R"(null)",
        R"({})",
        R"({"chords": [], "parts": []})",
        R"({"chords": [{"root": "D2"}, 7], "parts": [{"play": "chords", "voice": {}}]})",
        R"({"chords": [{"root": "D2", "notes": "D3"}], "parts": "pad"})",
        R"({"chords": [{"root": "D2", "notes": "D3"}], "parts": [{"play": "dance", "voice": {}}]})",
    };
    for (const char* text : recipes) {
        SCOPED_TRACE(text);
        audio_test::LogCapture log;
        MusicGenerator music(json::parse(text), 44100);
        EXPECT_TRUE(music.silent());
        // Prefilled with a non-zero value, so a render that returned without writing would fail:
        // silence has to be written as zeros. The 2000 samples are the 1000 frames asked for.
        std::vector<int16_t> out(2000, 1234);
        music.render(out.data(), 1000);
        EXPECT_EQ(peakOf(out), 0);
        EXPECT_TRUE(log.mentions("music"));
    }
}

// Each case puts one faulty part behind a sound chord part. The fault must be logged under its
// part number, counted from 1, and must not silence the tune.
TEST(AudioMusic, BadPartFieldsAreNamedAndTheRestPlays) {
    const struct {
        const char* part;
        const char* complaint;
    } cases[] = {
        {R"({"play": "melody", "bars": ["Q5:2 A5:2"]})", "unknown note name \"Q5\""},
        {R"({"play": "melody", "bars": ["A5 B5:4"]})", "token \"A5\""},
        {R"({"play": "melody", "bars": ["A5:3"]})", "lasts 3.0"},
        {R"({"play": "melody", "bars": ["A5:4", "B5:4"]})", "repeating them"},
        {R"({"play": "arpeggio", "pattern": [0, "x", 1]})", "pattern step \"x\""},
        {R"({"play": "bass", "hits": [[9, 1], [0, 4]]})", "outside the bar"},
        {R"({"play": "bass", "hits": [[0]], "voice": {}})", "should be [beat, lengthBeats"},
        {R"({"play": "chords", "volume": 2})", "unknown field \"volume\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        audio_test::LogCapture log;
        // The nested braces decide the JSON shape: a list made up of pairs that start with a
        // string becomes an object, and the extra level around it turns "chords" into an array of
        // one chord.
        json recipe = {
            {"bpm", 120},
            {"barsPerChord", 1},
            {"chords", {{{"root", "D2"}, {"notes", "D4 F#4 A4"}}}},
            {"parts",
             {json::parse(R"({"play": "chords", "voice": {"sustain": 1}})"), json::parse(c.part)}}};
        MusicGenerator music(recipe, 44100);
        EXPECT_FALSE(music.silent());
        EXPECT_TRUE(log.mentions(c.complaint));
        EXPECT_TRUE(log.mentions("music part 2"));
        EXPECT_GT(peakOf(renderFrames(music, 22050)), 1000);
    }
}

// Signal-to-error ratio of `got` against `want`, in dB.
double snrDb(const std::vector<int16_t>& want, const std::vector<int16_t>& got) {
    // The difference of two 16-bit samples can reach 65535, so it is clamped before it is stored.
    // Equal inputs leave an error of 0, which the 1e-9 floor keeps out of the division. A result
    // of 25 dB means the error's level is about 1/18 of the signal's. `got` must be at least as
    // long as `want`.
    std::vector<int16_t> error(want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        error[i] = static_cast<int16_t>(std::clamp(want[i] - got[i], -32768, 32767));
    return 20.0 * std::log10(rmsOf(want) / std::max(rmsOf(error), 1e-9));
}

// The same block loop as renderFrames, for the loop player. The block size has no default because
// the tests pick it to make blocks straddle the switch points.
std::vector<int16_t> renderLoop(MusicLoop& music, int64_t frames, int blockFrames) {
    std::vector<int16_t> out(static_cast<std::size_t>(frames) * 2);
    for (int64_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<int64_t>(blockFrames, frames - done));
        music.render(out.data() + 2 * done, n);
        done += n;
    }
    return out;
}

TEST(AudioMusicLoop, PlaysLiveTwiceThenTheRecordedSecondPassSeamlessly) {
    MusicGenerator reference(shortTune(), 44100);
    const int64_t loop = reference.loopFrames();
    const std::vector<int16_t> live = renderFrames(reference, 4 * loop);
    // The player takes ownership of its generator, so the live samples to compare with come from
    // the separate `reference`.
    MusicLoop music(std::make_unique<MusicGenerator>(shortTune(), 44100));
    ASSERT_EQ(music.loopFrames(), loop);
    // A quarter of the raw size.
    EXPECT_LT(music.recordingBytes(), static_cast<std::size_t>(loop) * 4 / 4 + loop / 64 * 6 + 64);

    // Stops 500 frames short of the end of the second pass, when the recording must still be
    // incomplete. The next block of 997 then runs across the switch, so one render call has to
    // deliver live and recorded sound.
    const std::vector<int16_t> firstTwo = renderLoop(music, 2 * loop - 500, 997);
    EXPECT_FALSE(music.recorded());
    EXPECT_EQ(firstTwo, slice(live, 0, 2 * loop - 500));  // live, sample for sample
    std::vector<int16_t> rest = renderLoop(music, 2 * loop + 500, 997);
    EXPECT_TRUE(music.recorded());
    std::vector<int16_t> out = firstTwo;
    out.insert(out.end(), rest.begin(), rest.end());
    // The recording is lossy, so these passes are held to a ratio and not to equality as the live
    // ones were.
    for (int pass = 2; pass < 4; ++pass) {
        const double snr = snrDb(slice(live, pass * loop, loop), slice(out, pass * loop, loop));
        EXPECT_GT(snr, 25.0) << "pass " << pass;
    }
    // Into the recording and round it: no click where it starts or wraps.
    expectSmoothAt(out, static_cast<std::size_t>(2 * loop));
    expectSmoothAt(out, static_cast<std::size_t>(3 * loop));

    // A restart of the music plays the recording from its start.
    music.rewind();
    // Exact equality holds although the block size changed from 997 to 441, since both renders
    // decode the same stored pass.
    EXPECT_EQ(renderLoop(music, 4410, 441), slice(out, 2 * loop, 4410));
}

TEST(AudioMusicLoop, AdpcmReadsTheSameFromAnyPositionAndSilenceBeyondTheEnd) {
    MusicGenerator source(shortTune(), 44100);
    // A length that is no multiple of the block size makes the last block a partial one. The
    // source's first second is skipped below.
    const int64_t frames = 3 * AdpcmStereo::kBlockFrames + 100;
    const std::vector<int16_t> in = renderFrames(source, 44100 + frames);
    AdpcmStereo adpcm(frames);
    // Append returns how many frames it took, which stops at the capacity given to the constructor
    // even though 50 more are offered.
    EXPECT_EQ(adpcm.append(in.data() + 2 * 44100, static_cast<int>(frames) + 50),
              static_cast<int>(frames));  // full: the rest is refused
    EXPECT_TRUE(adpcm.full());

    std::vector<int16_t> all(static_cast<std::size_t>(frames + 10) * 2);
    adpcm.read(0, all.data(), static_cast<int>(frames) + 10);
    EXPECT_GT(snrDb(slice(in, 44100, frames), slice(all, 0, frames)), 25.0);
    EXPECT_EQ(slice(all, frames, 10), std::vector<int16_t>(20, 0));
    // Each block starts exact.
    EXPECT_EQ(all[2 * 1024], in[2 * (44100 + 1024)]);
    // The starts cover a block's first frame, the one after it, the last before a boundary and one
    // in mid-block. Each read gets its own copy, so none can profit from where an earlier read
    // stopped.
    for (int64_t start : {int64_t{0}, int64_t{1}, int64_t{1023}, int64_t{1024}, int64_t{2500}}) {
        AdpcmStereo copy = adpcm;
        std::vector<int16_t> part(600 * 2);
        copy.read(start, part.data(), 600);
        EXPECT_EQ(part, slice(all, start, 600)) << "from " << start;
    }
}

// Unlike the player above, which records while it plays, this one has its recording from the
// start. The opening is stored apart from the loop because only the first pass lacks the earlier
// tails.
TEST(AudioMusicRecording, PlaysTheOpeningThenTheLoopAsLiveWouldWithoutSynthesizing) {
    MusicGenerator reference(shortTune(), 44100);
    const int64_t loop = reference.loopFrames();
    const std::vector<int16_t> live = renderFrames(reference, 3 * loop);
    std::shared_ptr<const MusicRecording> made = recordMusic(shortTune(), 44100);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->loopFrames, loop);
    // The tails of an earlier pass ring into the first, so some opening is its own; not all.
    EXPECT_GT(made->introFrames, 0);
    EXPECT_LT(made->introFrames, loop);

    // Through the file form, as the game reads it.
    const uint64_t fingerprint = musicFingerprint(shortTune(), 44100);
    // Decoding needs the fingerprint of the tune and rate that are about to be played, and
    // explains a refusal in whyNot.
    std::string whyNot;
    std::shared_ptr<const MusicRecording> stored =
        decodeMusicRecording(encodeMusicRecording(*made, fingerprint), fingerprint, whyNot);
    ASSERT_TRUE(stored) << whyNot;
    auto tune = std::make_unique<MusicGenerator>(shortTune(), 44100);
    // The recording is attached before the generator moves into the player, which then reports
    // both prerendered and recorded before a single frame is rendered.
    tune->setRecording(stored);
    MusicLoop music(std::move(tune));
    EXPECT_TRUE(music.prerendered());
    EXPECT_TRUE(music.recorded());
    const std::vector<int16_t> out = renderLoop(music, 3 * loop, 997);
    for (int pass = 0; pass < 3; ++pass) {
        const double snr = snrDb(slice(live, pass * loop, loop), slice(out, pass * loop, loop));
        EXPECT_GT(snr, 25.0) << "pass " << pass;
    }
    // Where the opening hands over and where the loop wraps: no click.
    expectSmoothAt(out, static_cast<std::size_t>(made->introFrames));
    expectSmoothAt(out, static_cast<std::size_t>(loop));
    expectSmoothAt(out, static_cast<std::size_t>(2 * loop));

    // A restart plays the opening again.
    music.rewind();
    EXPECT_EQ(renderLoop(music, 4410, 441), slice(out, 0, 4410));
}

TEST(AudioMusicRecording, TheLoopingBufferPlaysThroughThenLoopsAsLiveWould) {
    MusicGenerator reference(shortTune(), 44100);
    const int64_t loop = reference.loopFrames();
    const std::vector<int16_t> live = renderFrames(reference, 4 * loop);
    const auto passes = renderMusicPasses(shortTune(), 44100);
    ASSERT_TRUE(passes);
    const LoopingMusicBuffer buffer = loopingMusicBuffer(*passes);
    EXPECT_EQ(buffer.sampleRate, 44100);
    EXPECT_GT(buffer.loopStart, 0);
    EXPECT_LT(buffer.loopStart, loop);
    // The buffer is one pass plus loopStart frames of the next. The part from loopStart to the end
    // is thus exactly one loop long, and jumping back from the end lands on the same point of the
    // tune one pass earlier.
    ASSERT_EQ(buffer.left.size(), static_cast<std::size_t>(loop + buffer.loopStart));
    ASSERT_EQ(buffer.right.size(), buffer.left.size());

    // As the browser plays it: through once, then from the loop start to the end, again and
    // again; four passes cover the opening, the hand-over and two wraps.
    const auto end = static_cast<int64_t>(buffer.left.size());
    std::vector<int16_t> played;
    // The jump is tested before the read, so `end` itself is never used as an index. Left and
    // right are pushed in turn and scaled by 32768 to line up with the interleaved live samples.
    for (int64_t frame = 0, at = 0; frame < 4 * loop; ++frame, ++at) {
        if (at == end) at = buffer.loopStart;
        for (const auto* channel : {&buffer.left, &buffer.right})
            played.push_back(static_cast<int16_t>(
                std::lround((*channel)[static_cast<std::size_t>(at)] * 32768.0f)));
    }
    int largestDifference = 0;
    for (std::size_t i = 0; i < live.size(); ++i)
        largestDifference = std::max(largestDifference, std::abs(live[i] - played[i]));
    EXPECT_LE(largestDifference, 2);  // later passes differ from live as little as live's own
}

// The fingerprint covers both recipe and rate, so intact bytes are still refused when either
// differs.
TEST(AudioMusicRecording, RefusesFilesOfAnotherTuneOrDamagedAndFallsBackToLive) {
    const auto made = recordMusic(shortTune(), 44100);
    ASSERT_TRUE(made);
    const uint64_t fingerprint = musicFingerprint(shortTune(), 44100);
    const std::string good = encodeMusicRecording(*made, fingerprint);
    std::string flipped = good;
    flipped[4] = 9;  // version
    std::string longer = good;
    longer.push_back('x');
    std::string hugeLoop = good;
    hugeLoop[35] = '\x7f';
    const struct {
        const char* what;
        std::string bytes;
        uint64_t fingerprint;
    } cases[] = {
        {"empty", "", fingerprint},
        {"not ours", std::string(64, 'K'), fingerprint},
        {"another version", flipped, fingerprint},
        {"another tune", good, musicFingerprint(smoothTune(), 44100)},
        {"another rate", good, musicFingerprint(shortTune(), 48000)},
        {"truncated", good.substr(0, good.size() - 1), fingerprint},
        {"trailing bytes", longer, fingerprint},
        {"absurd length", hugeLoop, fingerprint},
    };
    for (const auto& c : cases) {
        // Declared anew for each case, so a reason left by an earlier refusal cannot satisfy the
        // check that one was given.
        std::string whyNot;
        EXPECT_FALSE(decodeMusicRecording(c.bytes, c.fingerprint, whyNot)) << c.what;
        EXPECT_FALSE(whyNot.empty()) << c.what;
    }

    // A recording that does not fit the generator (another rate) is ignored: the music
    // plays live.
    auto tune = std::make_unique<MusicGenerator>(shortTune(), 44100);
    tune->setRecording(recordMusic(shortTune(), 22050));
    MusicLoop music(std::move(tune));
    EXPECT_FALSE(music.prerendered());
    EXPECT_FALSE(music.recorded());
    MusicGenerator reference(shortTune(), 44100);
    // Both sides use blocks of 441 and must agree exactly, which a lossy recording would not.
    EXPECT_EQ(renderLoop(music, 4410, 441), renderFrames(reference, 4410, 441));
}

}  // namespace
}  // namespace platform
