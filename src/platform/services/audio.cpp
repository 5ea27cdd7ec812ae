#include "platform/services/audio.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/sound_bank.h"
#include "platform/core/journal.h"
#include "platform/core/log.h"

namespace platform {

Audio::Audio(std::unique_ptr<AudioDevice> device, std::unique_ptr<SoundBank> bank)
    : device_(std::move(device)), bank_(std::move(bank)) {}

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
    if (!device_ || !bank_ || !device_->isReal()) return;
    if (const Pcm* pcm = bank_->clip(name)) {
        if (loaded_.insert(name).second) device_->loadClip(name, *pcm);
        device_->playClip(name, volume);
    }
}

void Audio::startMusic(float volume) {
    if (musicPlaying()) return;
    journal().record("music", {{"action", "start"}});
    if (!device_) return;
    std::unique_ptr<MusicGenerator> music = bank_ ? bank_->makeMusic() : nullptr;
    device_->startMusic(std::move(music), volume);
}

void Audio::stopMusic() {
    if (!musicPlaying()) return;
    journal().record("music", {{"action", "stop"}});
    if (device_) device_->stopMusic();
}

bool Audio::musicPlaying() const {
    return device_ && device_->musicPlaying();
}

}  // namespace platform
