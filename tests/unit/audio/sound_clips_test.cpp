/*
 * Checks the game's real sounds file through a SoundBank, without fixtures or made-up recipes. One
 * test compares the clip names in the file with the list the game uses; the other fetches every
 * clip in the file and measures its format, length, loudness and ends. An edit to the sounds file
 * can therefore fail here with no code changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/sound_bank.h"

namespace platform {
namespace {
using audio_test::peakOf;
using audio_test::rmsOf;

// The clips the game asks for by name; a missing one would play silence.
const std::vector<std::string> kGameClips = {"click",
                                             "place",
                                             "pickup",
                                             "SFX_SingleLine_1",
                                             "SFX_SingleLine_2",
                                             "SFX_SingleLine_3",
                                             "SFX_DoubleLine_1",
                                             "SFX_DoubleLine_2",
                                             "SFX_DoubleLine_3",
                                             "SFX_MultiLine_1",
                                             "SFX_MultiLine_2",
                                             "SFX_MultiLine_3",
                                             "blast_1",
                                             "blast_2",
                                             "blast_3",
                                             "blast_4",
                                             "gameover",
                                             "bomb_tick",
                                             "bomb_explode",
                                             "timer_warning",
                                             "trash",
                                             "reward",
                                             "switch",
                                             "whoosh",
                                             "Hello"};

TEST(AudioClips, TheSoundFileHasEveryClipTheGameNames) {
    audio_test::LogCapture log;
    SoundBank bank;
    ASSERT_TRUE(bank.load(audio_test::soundsJson()));
    const std::vector<std::string> names = bank.clipNames();
    // The check goes one way: the file may hold clips that are not listed here. A missing name
    // does not end the loop, so one run reports them all.
    for (const std::string& wanted : kGameClips) {
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    }
}

TEST(AudioClips, EveryClipIsAudibleShortCleanAndUnclipped) {
    // The capture starts before the load and lives through the loop, so complaints from loading
    // and from fetching clips both count.
    audio_test::LogCapture log;
    SoundBank bank;
    ASSERT_TRUE(bank.load(audio_test::soundsJson()));
    for (const std::string& name : bank.clipNames()) {
        SCOPED_TRACE(name);
        const Pcm* pcm = bank.clip(name);
        // Stops the test here, since the checks below dereference the pointer.
        ASSERT_NE(pcm, nullptr);
        EXPECT_EQ(pcm->sampleRate, 44100);
        EXPECT_EQ(pcm->channels, 2);
        EXPECT_GE(pcm->durationSec(), 0.03);
        EXPECT_LE(pcm->durationSec(), 3.0);
        // Audible, yet below full scale: the limiter leaves headroom instead of clipping.
        EXPECT_GT(peakOf(pcm->samples), 32767 / 20);
        // The peak test alone could be passed by one stray spike; the RMS floor of about 82 needs
        // energy across the whole clip.
        EXPECT_GT(rmsOf(pcm->samples), 32767 / 400.0);
        // The ceiling works out at 31783 of 32767.
        EXPECT_LT(peakOf(pcm->samples), 32767 * 97 / 100);
        // Starting and ending near zero means no click at either end.
        const std::size_t n = pcm->samples.size();
        // Samples are interleaved, so indices 0 and 1 are the left and right of the first frame,
        // and n - 2 and n - 1 those of the last. The start may be slightly off zero, up to a sum
        // of 654 over both channels, while the end must be exactly zero.
        EXPECT_LT(std::abs(pcm->samples[0]) + std::abs(pcm->samples[1]), 32767 / 50);
        EXPECT_EQ(pcm->samples[n - 2], 0);
        EXPECT_EQ(pcm->samples[n - 1], 0);
    }
    // The file is the game's own: it should not need a single complaint to be read.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
}  // namespace platform
