// The catalogue's maintenance operations (used by authoring tools) and the scene change that a
// flag may ask for.
#include <algorithm>

#include "localization/debug_log.h"
#include "localization/lumo_localization.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/templates/template_loader.h"
#include "platform/time/clock.h"

namespace VantorEngine::Localization {

// Reads the preference afresh on each call and overwrites m_defaultLanguage with the result. An
// absent preference yields the name of English, which goes through the same parse. The catalogue
// is not asked whether it has tables for the language; ChangeLanguage finds that out.
Language LumoLocalization::DefaultLanguage() {
    const std::string stored = platform::Engine::get().prefs().getString(
        DefaultLanguagePreferenceKey, std::string(languageName(Language::English)));
    if (std::optional<Language> parsed = parseLanguage(stored)) {
        m_defaultLanguage = *parsed;
    } else {
        Debug::LogWarning(std::string(DefaultLanguagePreferenceKey) + " holds '" + stored +
                          "', which is no language; English is the default");
        m_defaultLanguage = Language::English;
    }
    return m_defaultLanguage;
}

std::map<std::string, std::vector<std::string>> LumoLocalization::Keys() const {
    return {{"strings", m_stringKeys}, {"audios", m_audiosKeys}, {"sprites", m_spriteKeys}};
}

// A null pointer is ignored. A second entry for the same language is accepted, but ChangeLanguage
// picks the first match, so the earlier one stays in use.
void LumoLocalization::AddLanguage(std::shared_ptr<LocalizedLanguage> language) {
    if (language) m_languages.push_back(std::move(language));
}

void LumoLocalization::ReplaceLocalizedLanguage(
    const std::shared_ptr<LocalizedLanguage>& language) {
    if (!language) return;
    bool matched = false;
    for (auto& existing : m_languages)
        if (existing && existing->Language() == language->Language()) {
            // Only the texts are copied; the existing entry keeps its sounds, sprites and flag.
            // The loop does not stop at the first match, so duplicate entries end up with the same
            // texts.
            existing->LocalizedStrings() = language->LocalizedStrings();
            matched = true;
        }
    // The appended entry is shared with the caller, not copied, so later edits through the
    // caller's pointer show up in the catalogue.
    if (!matched) m_languages.push_back(language);
}

bool LumoLocalization::HasLanguage(Language language) const {
    return std::any_of(m_languages.begin(), m_languages.end(),
                       [&](const auto& l) { return l && l->Language() == language; });
}

namespace {

// With known keys a and c, the records a, b, c become a, c. An empty key list removes every
// record.
template <class T>
void keepKnownKeys(std::vector<KeyValue<T>>& records, const std::vector<std::string>& keys) {
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const KeyValue<T>& r) {
                                     return std::find(keys.begin(), keys.end(), r._key) ==
                                            keys.end();
                                 }),
                  records.end());
}

}  // namespace

// Works on the shared tables, so the current language loses its dropped records at once and
// lookups for them give "". Fill the key lists before calling this, or the matching tables are
// emptied.
void LumoLocalization::Validate() {
    for (auto& language : m_languages) {
        if (!language) continue;
        keepKnownKeys(language->LocalizedAudio(), m_audiosKeys);
        keepKnownKeys(language->LocalizedStrings(), m_stringKeys);
        keepKnownKeys(language->LocalizedSprites(), m_spriteKeys);
    }
}

void LumoLocalization::LoadNextLevel() {
    LumoLocalization* instance = Instance();
    if (!instance) return;
    const std::string sceneName = instance->m_nextScene.sceneName;
    if (sceneName.empty()) {
        Debug::LogWarning("There is no specifed scene to load");
        return;
    }
    // Puts a paused or slowed game back to normal speed before the delay begins. The delay itself
    // counts real seconds.
    platform::Engine::get().clock().setTimeScale(1.0);
    // A repeated call restarts the delay instead of queuing a second load: with a delay of 3,
    // calls at 0 s and 2 s load the scene once, at 5 s.
    instance->stopRoutine("LoadNextLevel");
    instance->startRoutine("LoadNextLevel",
                           instance->loadSceneAfterDelay(sceneName, instance->m_loadSceneDelay));
}

// The name is taken by value so that the coroutine owns it across its waits. A negative delay
// counts as 0.
platform::Routine LumoLocalization::loadSceneAfterDelay(std::string sceneName, int delaySec) {
    co_await platform::WaitRealSeconds{static_cast<double>(std::max(0, delaySec))};
    auto& engine = platform::Engine::get();
    const std::string path = "Scenes/" + sceneName;
    // Checked before anything is destroyed, so a wrong name leaves the current scene intact.
    if (!engine.resources().exists(path)) {
        Debug::LogError("next scene " + path + " does not exist; the current scene stays");
        co_return;
    }
    platform::Node& root = engine.scene().root();
    for (auto& child : root.children())
        if (!IsKeptAcrossSceneLoads(*child)) child->destroy();
    // The old scene's single instances must be gone before the new scene's ones wake up.
    co_await platform::NextFrame{};
    std::unique_ptr<platform::Node> scene =
        platform::TemplateLoader(engine.resources()).instantiate(path);
    if (!scene) co_return;
    // The loaded root is only a container: its children move to the live root and it is then
    // discarded. Taking the front child until none are left avoids iterating over a list that
    // detachChild shrinks.
    while (!scene->children().empty())
        root.addChild(scene->detachChild(scene->children().front().get()));
}

}  // namespace VantorEngine::Localization
