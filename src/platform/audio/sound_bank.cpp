/*
 * Reads sound recipes from JSON and turns them into PCM and music generators on demand. load drops
 * all earlier state before it opens the file, clip synthesizes and caches by name, and makeMusic
 * builds a new generator per call while sharing one recording that is looked up once. load also
 * picks the recording folders, so setRecordingFolders has to come after it to have an effect.
 */
#include "platform/audio/sound_bank.h"

#include <fstream>
#include <sstream>

#include "platform/audio/synth.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"

#ifndef KESTRUNE_GENERATED_DATA_DIR
#define KESTRUNE_GENERATED_DATA_DIR ""
#endif

namespace platform {

bool SoundBank::load(const std::filesystem::path& soundsJson) {
    clipRecipes_ = nlohmann::json::object();
    musicRecipe_ = nullptr;
    // This ends the life of the clips, so pointers that clip handed out before are no longer
    // valid.
    cache_.clear();
    recordingRead_ = false;
    recording_.reset();
    recordingFolders_ = {soundsJson.parent_path()};
    if (std::string(KESTRUNE_GENERATED_DATA_DIR) != "")
        recordingFolders_.emplace_back(KESTRUNE_GENERATED_DATA_DIR);
    const std::string where = "sounds: " + soundsJson.string();
    std::ifstream file(soundsJson, std::ios::binary);
    if (!file) {
        logError(where + ": cannot be opened; every sound is silent");
        return false;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    JsonReadResult read = readJson(bytes.str());
    if (!read.value || !read.value->is_object()) {
        logError(where + ": is not a JSON object" +
                 (read.value ? std::string() : " (" + read.error + ")") +
                 "; every sound is silent");
        return false;
    }
    nlohmann::json& document = *read.value;
    const auto clips = document.find("clips");
    if (clips == document.end() || !clips->is_object()) {
        logError(where + ": \"clips\" should be an object of recipes; every sound is silent");
        return false;
    }
    clipRecipes_ = std::move(*clips);
    const auto music = document.find("music");
    if (music != document.end()) {
        musicRecipe_ = std::move(*music);
    } else {
        logWarning(where + ": has no \"music\"; the music is silent");
    }
    return true;
}

std::vector<std::string> SoundBank::clipNames() const {
    std::vector<std::string> names;
    for (const auto& item : clipRecipes_.items()) names.push_back(item.key());
    return names;
}

const Pcm* SoundBank::clip(const std::string& name) {
    const auto cached = cache_.find(name);
    // Map entries stay put when others are added, so the returned pointer holds until the next
    // load.
    if (cached != cache_.end()) return &cached->second;
    const auto recipe = clipRecipes_.find(name);
    if (recipe == clipRecipes_.end()) {
        logWarning("sounds: no clip named '" + name + "'");
        return nullptr;
    }
    // A recipe that falls back to silence is cached too, so its warnings are logged once rather
    // than at each request.
    const auto inserted = cache_.emplace(name, synthesizeClip(*recipe, sampleRate_, name));
    return &inserted.first->second;
}

void SoundBank::setRecordingFolders(std::vector<std::filesystem::path> folders) {
    recordingFolders_ = std::move(folders);
    recordingRead_ = false;
    recording_.reset();
}

std::unique_ptr<MusicGenerator> SoundBank::makeMusic() const {
    auto music = std::make_unique<MusicGenerator>(musicRecipe_, sampleRate_);
    if (music->silent()) return music;
    if (!recordingRead_) {
        // Set before the search, so a search that finds nothing is not repeated for the next
        // generator. load and setRecordingFolders reset it.
        recordingRead_ = true;
        const uint64_t fingerprint = musicFingerprint(musicRecipe_, sampleRate_);
        for (const auto& folder : recordingFolders_) {
            std::error_code ec;
            const auto file = folder / "music.kmus";
            // The error_code overload does not throw, so a missing or unreadable folder is passed
            // over and the next one tried.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            recording_ = loadMusicRecording(file, fingerprint);
            if (recording_) {
                logInfo("sounds: music from " + file.string());
                break;
            }
        }
    }
    // May be null here, when no folder gave a recording.
    music->setRecording(recording_);
    return music;
}

}  // namespace platform
