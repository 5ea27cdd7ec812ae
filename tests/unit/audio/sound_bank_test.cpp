/*
 * Runs a SoundBank against small sounds files written to a temporary directory and checks what it
 * hands back: clip names, synthesized clips and music. The fixture supplies the directory, and the
 * tests load a file from it, then query the bank. A log capture is started before each load, so
 * the complaints of both loading and later lookups can be checked. The last test also places a
 * music recording beside the sounds file and checks when the bank uses it.
 */
#include "platform/audio/sound_bank.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_test_support.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// Writes sounds files into a directory of its own, removed afterwards.
class AudioSoundBank : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time from
        // sharing, and deleting, one directory.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() /
               ("kestrune-sounds-" + std::to_string(::getpid()) + "-" + name);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error_code overload reports a failed removal without throwing, so cleanup cannot
        // fail a test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path write(const std::string& text) {
        const fs::path path = dir_ / "sounds.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller loads it.
        std::ofstream(path) << text;
        return path;
    }

    fs::path dir_;
};

TEST_F(AudioSoundBank, MissingOrMalformedFilesAreRefusedAndLeaveNoSounds) {
    const struct {
        const char* text;  // nullptr = no file at all
        const char* complaint;
    } cases[] = {
        {nullptr, "cannot be opened"},
        {"{\"clips\": {", "is not a JSON object"},
        {"[1, 2]", "is not a JSON object"},
        {R"({"music": {}})", "\"clips\" should be an object"},
        {R"({"clips": ["click"]})", "\"clips\" should be an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no file)");
        audio_test::LogCapture log;
        SoundBank bank;
        // Loaded fine first, so a failed load must also drop what was there.
        ASSERT_TRUE(bank.load(write(R"({"clips": {"tick": {"layers": [{}]}}})")));
        // The good file written above is still on disk as sounds.json, so the missing-file case
        // has to name a path that was never written.
        const fs::path path = c.text ? write(c.text) : dir_ / "absent.json";
        EXPECT_FALSE(bank.load(path));
        EXPECT_TRUE(log.mentions(c.complaint));
        EXPECT_TRUE(log.mentions(path.string()));
        EXPECT_TRUE(bank.clipNames().empty());
        EXPECT_EQ(bank.clip("tick"), nullptr);
        // Even after a failed load the music object exists and is merely silent, so callers get
        // something they can start.
        ASSERT_NE(bank.makeMusic(), nullptr);
        EXPECT_TRUE(bank.makeMusic()->silent());
    }
}

TEST_F(AudioSoundBank, ClipsAreSynthesizedOnceAndUnknownNamesAreReported) {
    audio_test::LogCapture log;
    SoundBank bank(22050);
    ASSERT_TRUE(bank.load(write(R"({"clips": {
        "tock": {"layers": [{"freq": 300}]}, "tick": {"layers": [{"freq": 900}]},
        "broken": {"layers": 5}}})")));
    // Names come back sorted, not in file order: the file lists tock, tick, broken.
    EXPECT_EQ(bank.clipNames(), (std::vector<std::string>{"broken", "tick", "tock"}));
    EXPECT_TRUE(log.mentions("has no \"music\""));

    const Pcm* tick = bank.clip("tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->sampleRate, 22050);
    EXPECT_EQ(bank.clip("tick"), tick);  // kept, not made again
    EXPECT_NE(bank.clip("tock")->samples, tick->samples);

    const Pcm* broken = bank.clip("broken");
    ASSERT_NE(broken, nullptr);  // a bad recipe still gives a (silent) clip
    EXPECT_EQ(audio_test::peakOf(broken->samples), 0);
    EXPECT_TRUE(log.mentions("clip 'broken'"));

    EXPECT_EQ(bank.clip("Tick"), nullptr);
    EXPECT_TRUE(log.mentions("no clip named 'Tick'"));
}

TEST_F(AudioSoundBank, MusicComesWithItsRecordingOnlyWhenOneMatchesTheRecipe) {
    const std::string recipe = R"({"bpm": 120, "beatsPerBar": 4, "barsPerChord": 1,
        "chords": [{"root": "D2", "notes": "F#3 A3 D4"}],
        "parts": [{"play": "chords", "voice": {"releaseSec": 0.5, "gain": 0.1}}]})";
    const fs::path sounds = write(R"({"clips": {}, "music": )" + recipe + "}");
    // The recording is made at 22050, the rate the banks below use; the rate also goes into the
    // fingerprint.
    const auto made = recordMusic(nlohmann::json::parse(recipe), 22050);
    ASSERT_TRUE(made);
    const auto store = [&](const std::string& bytes) {
        std::ofstream(dir_ / "music.kmus", std::ios::binary | std::ios::trunc) << bytes;
    };
    const struct {
        const char* what;
        std::string bytes;  // empty = no file
        bool used;
    } cases[] = {
        {"no recording", "", false},
        {"this recipe's",
         encodeMusicRecording(*made, musicFingerprint(nlohmann::json::parse(recipe), 22050)), true},
        {"a stale one", encodeMusicRecording(*made, 1234), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // Clearing the previous case's file keeps the cases independent of their order.
        fs::remove(dir_ / "music.kmus", ignored);
        if (!c.bytes.empty()) store(c.bytes);
        audio_test::LogCapture log;
        // Each case needs a new bank, because a recording that was read once is kept.
        SoundBank bank(22050);
        ASSERT_TRUE(bank.load(sounds));
        bank.setRecordingFolders({dir_});
        const auto music = bank.makeMusic();
        EXPECT_EQ(music->recording() != nullptr, c.used);
        if (c.used) {
            EXPECT_EQ(music->recording()->loopFrames, music->loopFrames());
            // Read once and shared by every start of the music.
            EXPECT_EQ(bank.makeMusic()->recording(), music->recording());
        } else if (!c.bytes.empty()) {
            EXPECT_TRUE(log.mentions("plays live instead"));
        }
    }
}

}  // namespace
}  // namespace platform
