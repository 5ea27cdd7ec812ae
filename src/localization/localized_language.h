#pragma once

#include <optional>
#include <string>
#include <vector>

#include "localization/key_value.h"
#include "localization/language.h"

namespace VantorEngine::Localization {

// The tables of one language: texts, sounds and sprites by key, and the language's flag
// picture. Keys are compared exactly and appear at most once per list.
class LocalizedLanguage {
  public:
    // Kept for the authoring tools' automatic translation.
    int translationStep = 0;
    bool isExpanded = false;
    bool isBeingAutoTranslated = false;
    float translationProgress = 0.f;

    LocalizedLanguage() = default;
    explicit LocalizedLanguage(std::vector<StringKV> strings)
        : m_localizedStrings(std::move(strings)) {}

    Localization::Language Language() const { return m_language; }
    // Sets the language and loads its flag, the sprite "flags/<name>_flag" (lower case).
    void setLanguage(Localization::Language language);
    // The sprite path of a language's flag.
    static std::string FlagPath(Localization::Language language);

    const std::string& LanguageName();
    const std::string& LanguageCode();
    // The flag sprite, or "" when the sprite recipes have none for this language.
    const SpriteName& Flag() const { return m_flag; }

    std::vector<StringKV>& LocalizedStrings() { return m_localizedStrings; }
    std::vector<AudioClipKV>& LocalizedAudio() { return m_localizedAudio; }
    std::vector<SpriteKV>& LocalizedSprites() { return m_localizedSprites; }
    const std::vector<StringKV>& LocalizedStrings() const { return m_localizedStrings; }

    // The value of the first record with exactly this key, or nullptr.
    const std::string* GetString(const std::string& key) const;
    const AudioClipName* GetAudio(const std::string& key) const;
    const SpriteName* GetSprite(const std::string& key) const;
    // Replaces the value of the record with this key, or appends a record.
    void SetString(const std::string& key, std::string value);
    void SetAudio(const std::string& key, AudioClipName value);
    void SetSprite(const std::string& key, SpriteName value);

    std::string ToString() const { return std::string(languageName(m_language)); }
    void UpdateTranslationProgress(int totalSteps);

    // The Pango language tag its text is shaped with ("ja", "zh-tw", "ar", ...).
    const std::string& textLanguage() const { return m_textLanguage; }
    void setTextLanguage(std::string tag) { m_textLanguage = std::move(tag); }

  private:
    SpriteName m_flag;
    Localization::Language m_language = Localization::Language::English;
    std::vector<StringKV> m_localizedStrings;
    std::vector<AudioClipKV> m_localizedAudio;
    std::vector<SpriteKV> m_localizedSprites;
    std::string m_languageName;
    std::optional<std::string> m_languageCode;
    std::string m_textLanguage = "en";
};

}  // namespace VantorEngine::Localization
