/*
 * Plays clips and one music track through a device that may open late, be missing or sit paused.
 * playClip opens the device on demand; startMusic just remembers the request when there is none,
 * and openDevice starts that music later. Sounds wake a paused output, and update, given the
 * current time, pauses it again once nothing is playing.
 */
#include "platform/services/audio.h"

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"

namespace platform {

Audio::Audio(std::unique_ptr<AudioDevice> device, std::unique_ptr<SoundBank> bank)
    : device_(std::move(device)), bank_(std::move(bank)) {}

Audio::Audio(std::function<std::unique_ptr<AudioDevice>()> opener, std::unique_ptr<SoundBank> bank)
    : bank_(std::move(bank)), opener_(std::move(opener)) {}

void Audio::openDevice() {
    if (device_ || !opener_) return;
    device_ = opener_();
    // Dropping the opener allows one attempt: if it yields no device, later clips return early
    // instead of trying again.
    opener_ = nullptr;
    if (!device_) return;
    if (musicRequested_) {
        // The music asked for before the first frame starts now.
        device_->startMusic(bank_ ? bank_->makeMusic() : nullptr, musicVolume_);
        return;
    }
    // Quiet (the device closed) until the first sound asks for it.
    device_->setOutputPaused(true);
    paused_ = true;
}

Audio::~Audio() {
    if (device_) device_->stopMusic();
}

bool Audio::hasDevice() const {
    return device_ && device_->isReal();
}

bool Audio::hasClip(const std::string& name) const {
    if (!bank_) return false;
    for (auto& n : bank_->clipNames())
        if (n == name) return true;
    return false;
}

void Audio::playClip(const std::string& name, float volume) {
    journal().record("sound", {{"clip", name}});
    openDevice();
    if (!device_ || !bank_ || !device_->isReal()) return;
    if (const Pcm* pcm = bank_->clip(name)) {
        wake();
        // insert reports true just the first time a name is seen, so the samples go to the device
        // once and repeats play by name.
        if (loaded_.insert(name).second) device_->loadClip(name, *pcm);
        device_->playClip(name, volume);
        // With nowSec_ at 10.0, a 0.5 s clip gives 10.6. max keeps a longer clip's later end when
        // a shorter one starts after it.
        quietAtSec_ = std::max(quietAtSec_, nowSec_ + pcm->durationSec() + 0.1);
    }
}

void Audio::startMusic(float volume) {
    if (musicRequested_) return;
    musicRequested_ = true;
    musicVolume_ = volume;
    journal().record("music", {{"action", "start"}});
    // Not before the device is opened (after the first frame): the first frame waits for
    // nothing.
    if (!device_) return;
    wake();
    std::unique_ptr<MusicGenerator> music = bank_ ? bank_->makeMusic() : nullptr;
    device_->startMusic(std::move(music), volume);
}

void Audio::stopMusic() {
    if (!musicRequested_) return;
    musicRequested_ = false;
    journal().record("music", {{"action", "stop"}});
    if (device_) device_->stopMusic();
}

void Audio::wake() {
    if (!paused_ || !device_) return;
    device_->setOutputPaused(false);
    paused_ = false;
}

void Audio::update(double nowSec) {
    nowSec_ = nowSec;
    if (!hasDevice() || paused_) return;
    // The music flag, the device and the computed end time must all agree on silence; pausing
    // earlier could cut off a sound.
    if (musicPlaying() || device_->clipsPlaying() || nowSec < quietAtSec_) return;
    device_->setOutputPaused(true);
    paused_ = true;
}

bool Audio::musicPlaying() const {
    return musicRequested_;
}

}  // namespace platform
