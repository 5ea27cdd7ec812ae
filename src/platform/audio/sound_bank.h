#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/music.h"
#include "platform/audio/pcm.h"

namespace platform {

// The game's sounds as recipes, read from sounds.json ({"clips": {name: recipe}, "music":
// recipe}); each clip is synthesized the first time it is asked for and kept.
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
    std::unique_ptr<MusicGenerator> makeMusic() const;

    int sampleRate() const { return sampleRate_; }

  private:
    int sampleRate_;
    nlohmann::json clipRecipes_ = nlohmann::json::object();
    nlohmann::json musicRecipe_;
    std::map<std::string, Pcm> cache_;
};

}  // namespace platform
