/*
 * Tests when the Audio service opens, closes and feeds its device. The service is given a function
 * that makes the device, so a test can see when the opening happens. RecordingDevice writes the
 * requests into a list owned by the test, and the order of that list is what gets compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_test_support.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/sound_bank.h"
#include "platform/services/audio.h"

namespace platform {
namespace {

// Records what the service asks of the device.
class RecordingDevice final : public AudioDevice {
  public:
    // Only refers to the list, so the list must outlive the device; the tests declare it before
    // the Audio object.
    explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}
    bool isReal() const override { return true; }
    void loadClip(const std::string&, Pcm) override {}
    void playClip(const std::string& name, float) override { calls_.push_back("clip " + name); }
    // Drops the generator, since only the request matters, but remembers that music plays so that
    // the service gets a believable answer.
    void startMusic(std::unique_ptr<MusicGenerator>, float) override {
        calls_.push_back("music");
        music_ = true;
    }
    void stopMusic() override { music_ = false; }
    bool musicPlaying() const override { return music_; }
    // Pausing is noted as "close" and resuming as "open".
    void setOutputPaused(bool paused) override { calls_.push_back(paused ? "close" : "open"); }

  private:
    std::vector<std::string>& calls_;
    bool music_ = false;
};

TEST(AudioService, MusicAskedForBeforeTheDeviceOpensStartsWhenItOpens) {
    audio_test::LogCapture quiet;
    std::vector<std::string> calls;
    int opened = 0;
    Audio audio(
        [&] {
            ++opened;
            return std::make_unique<RecordingDevice>(calls);
        },
        nullptr);
    audio.startMusic();
    EXPECT_EQ(opened, 0);  // the first frame does not wait for the sound card
    // The service reports music as playing from the request on, though no device exists yet.
    EXPECT_TRUE(audio.musicPlaying());
    audio.openDevice();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"music"});  // started, never closed
    audio.update(10.0);
    EXPECT_EQ(calls, std::vector<std::string>{"music"});  // music keeps the device open
    // No quiet moment is on record while music plays.
    EXPECT_LT(audio.quietAtSec(), 0.0);

    audio.stopMusic();
    audio.update(11.0);
    EXPECT_EQ(calls.back(), "close");  // nothing sounds: the device closes
    audio.startMusic();
    // The output opens before the music is handed over.
    EXPECT_EQ(calls, (std::vector<std::string>{"music", "close", "open", "music"}));
}

TEST(AudioService, WithoutMusicTheDeviceClosesAsSoonAsItOpens) {
    std::vector<std::string> calls;
    Audio audio([&] { return std::make_unique<RecordingDevice>(calls); }, nullptr);
    audio.openDevice();
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
}

}  // namespace
}  // namespace platform
