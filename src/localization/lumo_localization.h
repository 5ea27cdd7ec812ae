#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "localization/language.h"
#include "localization/localized_language.h"
#include "localization/singleton.h"
#include "platform/time/routine.h"

namespace VantorEngine::Localization {

// A display range of the authoring tools.
struct MinMax {
    float min = 0.f;
    float max = 0.f;
};

// A scene to load by name ("Scenes/<sceneName>").
struct SceneReference {
    std::string sceneName;
};

// The application-wide catalogue of languages: holds every language's tables, knows the
// current language, changes it and refreshes every localized widget when it does. One lives
// for the whole run, either in the starting scene or created from the template
// "LumoLocalizationPrefab" by the first lookup. Lookups give "" for a key the current
// language lacks; there is no fall-back to another language or to the key.
class LumoLocalization : public VantorEngine::Singleton<LumoLocalization> {
  public:
    static constexpr const char* kFullTypeName = "VantorEngine.Localization.LumoLocalization";
    static constexpr const char* ApplicationLanguagePreferenceKey = "___APPLICATION_LANGUAGE___";
    static constexpr const char* DefaultLanguagePreferenceKey = "___DEFAULT_LANGUAGE_PREF___";
    static constexpr const char* PrefabName = "LumoLocalizationPrefab";

    // The instance found or created by LoadIfNotInScene; empty until then.
    static platform::Handle<LumoLocalization> InstanceReference;
    // Raised after every successful change of language.
    static std::function<void()> onLanguageChanged;

    std::shared_ptr<LocalizedLanguage> m_currentLanguage;
    Language m_defaultLanguage = Language::English;
    bool m_isInitialized = false;
    SceneReference m_nextScene;
    int m_loadSceneDelay = 3;  // seconds
    std::vector<std::shared_ptr<LocalizedLanguage>> m_languages;
    std::vector<std::string> m_stringKeys;
    std::vector<std::string> m_audiosKeys;
    std::vector<std::string> m_spriteKeys;
    MinMax m_stringKeysRange;
    MinMax m_spriteKeysRange;
    MinMax m_audioKeysRange;

    static constexpr std::string_view kTypeName = "LumoLocalization";
    std::string_view typeName() const override { return kTypeName; }
    // Template fields: "catalogue" (the language list, e.g. "localization/languages", whose
    // entries name their table files), "stringKeys", "audioKeys", "spriteKeys", "nextScene",
    // "loadSceneDelay".
    void readFields(const platform::TemplateFields& fields) override;

    // --- what the game calls
    // Makes sure the catalogue is live and has a current language; true when lookups work.
    static bool LoadIfNotInScene();
    // Makes `language` current and refreshes every localized widget; false (and no current
    // language) when the catalogue has no tables for it.
    static bool ChangeLanguage(Language language);
    // The current language's text for the key, or "".
    static std::string GetValueOf(const std::string& name);
    // That text with "{0}", "{1}", ... filled from `data`; "" when the text is missing or empty.
    static std::string GetFormatedValueOf(const std::string& key,
                                          const std::vector<std::string>& data);
    // The current language's sound clip name for the key, or "".
    static std::string GetAudio(const std::string& name);
    // The current language's sprite name for the key, or "".
    static std::string GetSprite(const std::string& name);
    // Loads the configured next scene after the configured delay (real time).
    static void LoadNextLevel();
    static bool IsInitialized();
    // The current language after LoadIfNotInScene; English when there is none.
    static Language CurrentLanguage();
    // The current language's name without loading anything ("" when there is none).
    static std::string PeekCurrentLanguageName();

    // --- catalogue maintenance (authoring tools)
    // The preference "___DEFAULT_LANGUAGE_PREF___" parsed as a language name (English when
    // absent or not a name).
    Language DefaultLanguage();
    std::vector<std::shared_ptr<LocalizedLanguage>>& LocalizedLanguages() { return m_languages; }
    std::vector<std::string>& StringKeys() { return m_stringKeys; }
    std::vector<std::string>& AudioKeys() { return m_audiosKeys; }
    std::vector<std::string>& SpriteKeys() { return m_spriteKeys; }
    int LanguageCount() const { return static_cast<int>(m_languages.size()); }
    // {"strings": StringKeys, "audios": AudioKeys, "sprites": SpriteKeys}.
    std::map<std::string, std::vector<std::string>> Keys() const;
    int GetStringMaxRange() const { return static_cast<int>(m_stringKeys.size()); }
    int GetAudioMaxRange() const { return static_cast<int>(m_audiosKeys.size()); }
    int GetSpriteMaxRange() const { return static_cast<int>(m_spriteKeys.size()); }
    void AddLanguage(std::shared_ptr<LocalizedLanguage> language);
    // Gives every catalogue language of the same Language the new string list; appends the
    // new language when none matched.
    void ReplaceLocalizedLanguage(const std::shared_ptr<LocalizedLanguage>& language);
    bool HasLanguage(Language language) const;
    // Drops the records whose key is not in the key list of their kind; the rest keep order.
    void Validate();

  private:
    platform::Routine loadSceneAfterDelay(std::string sceneName, int delaySec);
};

}  // namespace VantorEngine::Localization
