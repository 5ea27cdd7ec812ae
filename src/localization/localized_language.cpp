/*
 * Keeps one language's texts, sounds and sprites in three separate lists and answers lookups by
 * scanning them. The typed getters and setters all go through findValue and setValue, so the three
 * kinds share the same rules for matching, replacing and appending. Setting the language also
 * picks its flag, after checking the sprite list in the engine's resources.
 */
#include "localization/localized_language.h"

#include <algorithm>
#include <cctype>

#include "localization/debug_log.h"
#include "localization/locale.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"

namespace VantorEngine::Localization {
namespace {

// The result points into the list itself, so it holds only until the list next changes: an append
// may move every record.
template <class T>
const T* findValue(const std::vector<KeyValue<T>>& list, const std::string& key) {
    for (const auto& record : list)
        if (record._key == key) return &record._value;
    return nullptr;
}

template <class T>
void setValue(std::vector<KeyValue<T>>& list, const std::string& key, T value) {
    // Replacing in place keeps the record's position. Setting a key to A and then to B leaves one
    // record, holding B.
    for (auto& record : list)
        if (record._key == key) {
            record._value = std::move(value);
            return;
        }
    list.emplace_back(key, std::move(value));
}

bool spriteExists(const std::string& name) {
    // Without a running engine no sprite counts as existing, so setLanguage then leaves the flag
    // empty.
    if (!platform::Engine::exists()) return false;
    const nlohmann::json* sprites = platform::Engine::get().resources().json("sprites");
    return sprites && sprites->is_object() && sprites->contains(name);
}

}  // namespace

std::string LocalizedLanguage::FlagPath(Localization::Language language) {
    std::string path = "Flags/" + std::string(languageName(language)) + "_FLAG";
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF. The name "French" gives "flags/french_flag".
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path;
}

void LocalizedLanguage::setLanguage(Localization::Language language) {
    const std::string path = FlagPath(language);
    if (spriteExists(path)) {
        m_flag = path;
    } else {
        m_flag.clear();
        Debug::LogWarning("no flag sprite '" + path + "' for " +
                          std::string(languageName(language)));
    }
    // A missing flag costs only the warning; the language is taken either way.
    m_language = language;
}

const std::string& LocalizedLanguage::LanguageName() {
    if (m_languageName.empty()) m_languageName = std::string(languageName(m_language));
    return m_languageName;
}

const std::string& LocalizedLanguage::LanguageCode() {
    if (!m_languageCode) m_languageCode = LanguageExtensions::Code(m_language);
    return *m_languageCode;
}

const std::string* LocalizedLanguage::GetString(const std::string& key) const {
    return findValue(m_localizedStrings, key);
}
const AudioClipName* LocalizedLanguage::GetAudio(const std::string& key) const {
    return findValue(m_localizedAudio, key);
}
const SpriteName* LocalizedLanguage::GetSprite(const std::string& key) const {
    return findValue(m_localizedSprites, key);
}

void LocalizedLanguage::SetString(const std::string& key, std::string value) {
    setValue(m_localizedStrings, key, std::move(value));
}
void LocalizedLanguage::SetAudio(const std::string& key, AudioClipName value) {
    setValue(m_localizedAudio, key, std::move(value));
}
void LocalizedLanguage::SetSprite(const std::string& key, SpriteName value) {
    setValue(m_localizedSprites, key, std::move(value));
}

// With totalSteps 4 and the counter at 0, the first three calls give 0.25, 0.5 and 0.75; the
// fourth reaches the total, so it ends the run and puts the progress back to 0. A total of 0 ends
// the run at once, without dividing.
void LocalizedLanguage::UpdateTranslationProgress(int totalSteps) {
    translationStep += 1;
    translationProgress =
        totalSteps > 0 ? static_cast<float>(translationStep) / static_cast<float>(totalSteps) : 1.f;
    if (translationStep >= totalSteps) {
        isBeingAutoTranslated = false;
        translationProgress = 0.f;
    }
}

}  // namespace VantorEngine::Localization
