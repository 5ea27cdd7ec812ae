#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/music.h"
#include "platform/audio/music_recording.h"
#include "platform/audio/pcm.h"

namespace platform {

// The game's sounds as recipes, read from sounds.json ({"clips": {name: recipe}, "music":
// recipe}); each clip is synthesized the first time it is asked for and kept. The music comes
// with its recording made at build time (music.kmus beside sounds.json, or in the build tree's
// generated data) when one matches the recipe.
class SoundBank {
  public:
    explicit SoundBank(int sampleRate = 44100) : sampleRate_(sampleRate) {}

    // Replaces the recipes with the file's; logs and returns false (keeping none) when the file
    // is missing or malformed.
    bool load(const std::filesystem::path& soundsJson);
    // Names of the clips, in alphabetical order.
    std::vector<std::string> clipNames() const;
    // The clip, synthesized on first use; nullptr (with a log line) for an unknown name.
    const Pcm* clip(const std::string& name);
    // A fresh generator, at the start of the tune; silent (with a log line) without a recipe.
    // The recording is read the first time, so starting the game does not wait for it.
    std::unique_ptr<MusicGenerator> makeMusic() const;
    // Where recordings are looked for, first match wins; by default the folder of sounds.json
    // and then the build tree's generated data.
    void setRecordingFolders(std::vector<std::filesystem::path> folders);

    int sampleRate() const { return sampleRate_; }

  private:
    int sampleRate_;
    nlohmann::json clipRecipes_ = nlohmann::json::object();
    nlohmann::json musicRecipe_;
    std::map<std::string, Pcm> cache_;
    std::vector<std::filesystem::path> recordingFolders_;
    mutable bool recordingRead_ = false;
    mutable std::shared_ptr<const MusicRecording> recording_;
};

}  // namespace platform
