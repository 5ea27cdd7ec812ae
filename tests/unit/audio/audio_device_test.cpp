/*
 * Tests the audio device on three backends: the silent one, SDL_mixer on SDL's dummy driver, and
 * SDL's disk driver, whose output file is compared with the samples that went in. ScopedEnv
 * chooses the driver, so it has to be in place before openAudioDevice runs. Tests that need an SDL
 * driver skip themselves when the device that comes back is not real. LogCapture keeps the log
 * quiet and lets the tests count the lines a step caused.
 */
#include "platform/audio/audio_device.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/silent_audio.h"
#include "platform/audio/synth.h"

namespace platform {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // Keeps the name as a bare pointer, so it must outlive the object; the callers pass string
    // literals. The old value is copied before setenv can invalidate what getenv returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable was not set at all, which differs from being set to "".
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps after a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

const json& steadyTune() {
    // No echo, reverb or random variation, and a short attack: sound begins early and stays at a
    // steady level, which makes it easy to find and compare in the output.
    static const json tune = json::parse(R"({"bpm": 80, "barsPerChord": 1,
        "chords": [{"root": "D2", "notes": "D4 A4"}, {"root": "A1", "notes": "C#4 E4"}],
        "parts": [{"play": "chords", "voice": {"attackSec": 0.01, "sustain": 0.7, "gain": 0.3}}]})");
    return tune;
}

// The device takes ownership of its generator, so each start needs a new one. Generators from this
// recipe yield the same samples, so one can predict what another plays.
std::unique_ptr<MusicGenerator> makeTune() {
    return std::make_unique<MusicGenerator>(steadyTune(), 44100);
}

Pcm chime() {
    return synthesizeClip(json::parse(R"({"layers": [{"freq": "A5", "decaySec": 0.4}]})"), 44100);
}

std::vector<int16_t> readRaw(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // Whole samples only: an odd last byte is dropped, so a 7-byte file gives 3 samples. The bytes
    // are taken in the machine's own order.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Returns the size when nothing sounds; the callers' range checks then fail instead of reading
// past the end.
std::size_t firstNonZero(const std::vector<int16_t>& samples) {
    std::size_t i = 0;
    while (i < samples.size() && samples[i] == 0) ++i;
    return i;
}

// Waits (at most a few seconds) until the disk driver has written `bytes`.
void waitForOutput(const fs::path& path, std::uintmax_t bytes) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::error_code ignored;
    while (std::chrono::steady_clock::now() < deadline && fs::file_size(path, ignored) < bytes) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(AudioDevice, SilentBackendFollowsMusicStartAndStop) {
    audio_test::LogCapture log;
    SilentAudio audio;
    EXPECT_FALSE(audio.isReal());
    audio.loadClip("chime", chime());
    audio.playClip("chime", 1.0f);
    // An unknown clip name does not disturb the silent backend.
    audio.playClip("never-loaded", 1.0f);
    EXPECT_FALSE(audio.musicPlaying());
    audio.startMusic(makeTune(), 0.5f);
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    audio.startMusic(makeTune(), 0.5f);
    EXPECT_TRUE(audio.musicPlaying());
    // Starting without a generator ends the music that was playing and logs a complaint.
    audio.startMusic(nullptr, 0.5f);
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_TRUE(log.mentions("startMusic without music"));
}

TEST(AudioDevice, OpeningFallsBackToSilenceWithOneLineSayingWhy) {
    const struct {
        bool wantReal;
        const char* driver;
        const char* reason;
    } cases[] = {
        {false, "dummy", "silent, as asked"},
        {true, "no-such-driver", "no audio driver"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        audio_test::LogCapture log;
        const auto audio = openAudioDevice(c.wantReal);
        // Even a failed opening returns a device, so callers need no null check.
        ASSERT_NE(audio, nullptr);
        EXPECT_FALSE(audio->isReal());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.mentions(c.reason));
    }
}

TEST(AudioDevice, SdlMixerOverlapsClipsAndSwapsMusicSafely) {
    // Declared before the device, so it is destroyed after it and the driver choice holds for the
    // device's whole life.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    audio_test::LogCapture log;
    auto audio = openAudioDevice(true);
    if (!audio->isReal()) GTEST_SKIP() << "SDL has no dummy audio driver here";

    audio->loadClip("chime", chime());
    Pcm mono = chime();  // another rate and channel count, converted on loading
    // Only the description changes, not the samples, which is enough to send the clip through
    // conversion.
    mono.sampleRate = 22050;
    mono.channels = 1;
    audio->loadClip("mono", std::move(mono));
    audio->loadClip("empty", Pcm{});
    EXPECT_TRUE(log.mentions("clip 'empty' is empty"));

    audio->playClip("chime", 1.0f);
    audio->playClip("mono", 0.5f);
    audio->playClip("chime", 0.2f);
    // With -1, Mix_Playing counts the busy channels of the whole mixer.
    EXPECT_EQ(Mix_Playing(-1), 3);  // one-shots overlap instead of cutting each other
    // 3 clips and 30 more make 33 starts, well over the 16 channels, so starts beyond those must
    // reuse a channel.
    for (int i = 0; i < 30; ++i) audio->playClip("chime", 0.1f);
    EXPECT_EQ(Mix_Playing(-1), 16);  // the oldest gives way once every channel is busy

    audio->playClip("missing", 1.0f);
    audio->playClip("missing", 1.0f);
    EXPECT_EQ(log.count("no clip named 'missing'"), 1u);  // once per name, not per tap
    // Replacing a clip while it plays must not leave the mixer reading freed samples.
    audio->loadClip("chime", chime());

    EXPECT_FALSE(audio->musicPlaying());
    audio->startMusic(makeTune(), 0.8f);
    EXPECT_TRUE(audio->musicPlaying());
    // Gives the audio thread time to pull from the first generator, so that the swap happens
    // during playback.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    audio->startMusic(makeTune(), 0.8f);  // replaced while the audio thread plays it
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    audio->stopMusic();
    EXPECT_FALSE(audio->musicPlaying());
    audio->startMusic(makeTune(), 0.8f);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    audio.reset();  // closes while music and clips still play
}

// Threads of this process whose name starts with `prefix` (SDL names its audio thread).
int threadsNamed(const std::string& prefix) {
    // Linux lists each thread of the process as a folder here, with its name in comm. If the
    // listing cannot be opened, ec takes the error and the count is 0; a name that cannot be read
    // stays empty and does not match.
    int count = 0;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind(prefix, 0) == 0) ++count;
    }
    return count;
}

// The audio thread names itself once it runs: wait a little for the count to settle.
int audioThreads(int expected) {
    int n = threadsNamed("SDLAudio");
    // Polls for up to 100 times 10 ms, about a second, and returns the last count even if it never
    // matched, so a failure shows the real number.
    for (int i = 0; i < 100 && n != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        n = threadsNamed("SDLAudio");
    }
    return n;
}

TEST(AudioDevice, AQuietDeviceIsClosedSoNoAudioThreadRunsAndOpensAgainForASound) {
    // Held for the whole test, because the device opens more than once.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    audio_test::LogCapture log;
    auto audio = openAudioDevice(true);
    if (!audio->isReal()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    audio->loadClip("chime", chime());
    EXPECT_EQ(audioThreads(1), 1);

    audio->setOutputPaused(true);
    EXPECT_EQ(audioThreads(0), 0);  // closed, not paused: nothing wakes
    EXPECT_FALSE(audio->clipsPlaying());
    audio->playClip("chime", 1.0f);  // opens again by itself
    EXPECT_EQ(audioThreads(1), 1);
    // The clip that caused the opening is itself played, not lost.
    EXPECT_EQ(Mix_Playing(-1), 1);

    audio->setOutputPaused(true);
    audio->startMusic(makeTune(), 0.5f);  // and for the music
    EXPECT_EQ(audioThreads(1), 1);
    EXPECT_TRUE(audio->musicPlaying());
    audio->setOutputPaused(true);
    audio->setOutputPaused(false);  // the music goes on where it was
    EXPECT_TRUE(audio->musicPlaying());
    // Closing and opening again add no log lines.
    EXPECT_EQ(log.lines().size(), 1u) << log.lines().back();  // only the line saying it opened
}

// The disk driver writes the mixed output to a file, so what reached the speakers can be read.
class AudioDeviceOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the folder, so two tests of this fixture never share an
        // output file, even in one process.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir_ = fs::temp_directory_path() /
               ("kestrune-audio-" + std::to_string(::getpid()) + "-" + name);
        fs::create_directories(dir_);
        output_ = dir_ / "out.raw";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::unique_ptr<AudioDevice> openDisk() {
        // These variables matter only while the device opens; they go back to their old values as
        // the function returns the open device.
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv file("SDL_DISKAUDIOFILE", output_.string());
        ScopedEnv delay("SDL_DISKAUDIODELAY", "4");  // faster than real time
        audio_test::LogCapture quiet;
        return openAudioDevice(true);
    }

    fs::path dir_;
    fs::path output_;
};

TEST_F(AudioDeviceOutput, MusicStreamsFromItsGeneratorAtItsVolume) {
    auto audio = openDisk();
    if (!audio->isReal()) GTEST_SKIP() << "SDL has no disk audio driver here";
    audio->startMusic(makeTune(), 0.5f);
    const std::size_t frames = 44100;
    // 2 x 44100 frames x 2 channels x 2 bytes = 352800 bytes, two seconds of sound. The comparison
    // needs one second, which leaves room for silence in front.
    waitForOutput(output_, 2 * frames * 2 * sizeof(int16_t));
    // Closing the device ends the writing, so the file no longer changes while it is read.
    audio.reset();

    const std::vector<int16_t> written = readRaw(output_);
    std::vector<int16_t> expected(2 * frames);
    makeTune()->render(expected.data(), static_cast<int>(frames));
    // The file may begin with silence from before the music, so both sides are lined up on their
    // first sample that is not zero.
    const std::size_t start = firstNonZero(written);
    const std::size_t offset = firstNonZero(expected);
    // Keeps every index of the loop below inside the file.
    ASSERT_LT(start + expected.size(), written.size());
    // Samples alternate left and right, so equal parity means the first sound is in the same
    // channel on both sides.
    ASSERT_EQ(start % 2, offset % 2);  // the channels are not swapped
    int largestError = 0;
    for (std::size_t i = offset; i < expected.size(); ++i) {
        const int want = static_cast<int>(std::lround(expected[i] * 0.5));
        largestError = std::max(largestError, std::abs(written[start + i - offset] - want));
    }
    // One step of difference is allowed for rounding when the volume is applied.
    EXPECT_LE(largestError, 1);
}

TEST_F(AudioDeviceOutput, ClipsReachTheOutputAtTheirVolume) {
    auto audio = openDisk();
    if (!audio->isReal()) GTEST_SKIP() << "SDL has no disk audio driver here";
    const Pcm clip = chime();
    audio->loadClip("chime", clip);
    audio->playClip("chime", 0.5f);
    waitForOutput(output_, 2 * clip.samples.size() * sizeof(int16_t));
    audio.reset();

    const std::vector<int16_t> written = readRaw(output_);
    const std::size_t start = firstNonZero(written);
    const std::size_t offset = firstNonZero(clip.samples);
    ASSERT_LT(start + clip.samples.size(), written.size());
    int largestError = 0;
    for (std::size_t i = offset; i < clip.samples.size(); ++i) {
        // Integer division drops the half, so -3 / 2 gives -1 where a mixer might give -2; the
        // limit of 1 covers that.
        largestError =
            std::max(largestError, std::abs(written[start + i - offset] - clip.samples[i] / 2));
    }
    EXPECT_LE(largestError, 1);
}

}  // namespace
}  // namespace platform
