/*
 * Finds or creates the one catalogue, selects its current language and serves keyed lookups from
 * that language's tables. Each lookup first goes through LoadIfNotInScene, which reuses
 * InstanceReference, searches the scene or instantiates the template, and selects the default
 * language if none is set. ChangeLanguage is where a language becomes current: it stores the
 * choice as a preference, applies the text language and then refreshes the widgets, which call
 * back into the lookups. The current language must therefore be set before any refresh begins.
 */
#include "localization/lumo_localization.h"

#include "localization/composite_format.h"
#include "localization/debug_log.h"
#include "localization/language_tables.h"
#include "localization/localized_sprite.h"
#include "localization/localized_string.h"
#include "localization/text_language.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"

namespace VantorEngine::Localization {

// The handle goes empty when the component is destroyed, and the next LoadIfNotInScene then
// searches or creates again.
platform::Handle<LumoLocalization> LumoLocalization::InstanceReference;
std::function<void()> LumoLocalization::onLanguageChanged;

namespace {

// The first live catalogue component in the scene, or nullptr.
LumoLocalization* findInScene() {
    if (!platform::Engine::exists()) return nullptr;
    LumoLocalization* found = nullptr;
    platform::Engine::get().scene().root().visit([&](platform::Node& n) {
        // The visitor cannot stop the walk, so once something is found the remaining nodes are
        // skipped here. Nodes that are inactive or about to be destroyed do not count as a live
        // catalogue.
        if (found || !n.activeInHierarchy() || n.destroyPending()) return;
        found = n.getComponent<LumoLocalization>();
    });
    return found;
}

// The vector's x is the minimum and y the maximum; a missing field gives 0 to 0.
MinMax readRange(const platform::TemplateFields& f, const char* key) {
    platform::Vec2 v = f.getVec2(key, {0.f, 0.f});
    return {v.x, v.y};
}

}  // namespace

void LumoLocalization::readFields(const platform::TemplateFields& f) {
    const std::string catalogue = f.getString("catalogue");
    // Without a catalogue name the languages already held stay. The key lists below are assigned
    // in any case, while the next scene and its delay keep their values when absent.
    if (!catalogue.empty())
        m_languages = loadLanguageTables(platform::Engine::get().resources(), catalogue);
    m_stringKeys = f.getStrings("stringKeys");
    m_audiosKeys = f.getStrings("audioKeys");
    m_spriteKeys = f.getStrings("spriteKeys");
    m_stringKeysRange = readRange(f, "stringKeysRange");
    m_spriteKeysRange = readRange(f, "spriteKeysRange");
    m_audioKeysRange = readRange(f, "audioKeysRange");
    m_nextScene.sceneName = f.getString("nextScene", m_nextScene.sceneName);
    m_loadSceneDelay = f.getInt("loadSceneDelay", m_loadSceneDelay);
}

bool LumoLocalization::LoadIfNotInScene() {
    if (!platform::Engine::exists()) return false;
    // The scene is searched only while the reference is empty, so ordinary lookups do not walk the
    // tree.
    if (!InstanceReference) InstanceReference = platform::Handle<LumoLocalization>(findInScene());
    if (LumoLocalization* instance = InstanceReference.get()) {
        // The widgets refreshed by this call look up their texts and come back to this method, but
        // by then a language is set, so they return at once. If the default has no tables,
        // ChangeLanguage fails before it refreshes anything, so that cannot loop either.
        if (!instance->m_currentLanguage) ChangeLanguage(instance->DefaultLanguage());
        return true;
    }
    auto& engine = platform::Engine::get();
    if (!engine.resources().exists(PrefabName)) {
        Debug::LogError(std::string("the localization template ") + PrefabName +
                        " is missing from the packaged resources");
        return false;
    }
    std::unique_ptr<platform::Node> created =
        platform::TemplateLoader(engine.resources()).instantiate(PrefabName);
    if (!created) return false;  // the loader has said why
    engine.scene().root().addChild(std::move(created));
    // Must be set before ChangeLanguage below, because the lookups made during its refresh read
    // the catalogue through this reference.
    InstanceReference = platform::Handle<LumoLocalization>(Instance());
    LumoLocalization* instance = InstanceReference.get();
    if (!instance) return false;
    if (instance->LanguageCount() > 0) {
        const Language fallback = instance->DefaultLanguage();
        if (ChangeLanguage(fallback)) return true;
        Debug::LogError(std::string(languageName(fallback)) +
                        " language is not register in LumoLocalization !");
        return false;
    }
    Debug::LogError("LumoLocalization is not Setup ! ");
    return false;
}

bool LumoLocalization::ChangeLanguage(Language language) {
    LumoLocalization* instance = Instance();
    if (!instance) return false;
    // Cleared first, so a language without tables leaves none current; the preference and the
    // widgets then stay as they were. The next lookup falls into LoadIfNotInScene, which selects
    // the default language.
    instance->m_currentLanguage.reset();
    for (auto& candidate : instance->m_languages)
        if (candidate && candidate->Language() == language) {
            // The entry is shared with m_languages, so later edits to its tables show in lookups
            // without another change of language.
            instance->m_currentLanguage = candidate;
            break;
        }
    if (!instance->m_currentLanguage) return false;
    // Releases the routines that started widgets wait in for their first refresh.
    instance->m_isInitialized = true;
    platform::Engine::get().prefs().setString(ApplicationLanguagePreferenceKey,
                                              std::string(languageName(language)));
    // Comes before the refreshes so that the new texts are set with their own language already
    // applied.
    applyTextLanguage(*instance->m_currentLanguage);
    LocalizedString::OnLanguageChanged();
    LocalizedSprite::OnLanguageChanged();
    // Runs last, so a listener finds the registered texts and sprites already updated.
    if (onLanguageChanged) onLanguageChanged();
    return true;
}

// May create the catalogue as a side effect. A missing key and an empty text both give "", so
// callers cannot tell them apart.
std::string LumoLocalization::GetValueOf(const std::string& name) {
    if (!LoadIfNotInScene()) {
        Debug::LogError("Lumo Localization is not initialized !");
        return {};
    }
    LumoLocalization* instance = InstanceReference.get();
    // Still needed after a successful load: a live instance counts as loaded even if its default
    // language had no tables.
    if (!instance || !instance->m_currentLanguage) return {};
    const std::string* text = instance->m_currentLanguage->GetString(name);
    return text ? *text : std::string();
}

std::string LumoLocalization::GetFormatedValueOf(const std::string& key,
                                                 const std::vector<std::string>& data) {
    LoadIfNotInScene();
    const std::string text = GetValueOf(key);
    // An empty text skips formatting, so a missing key gives "" without a format warning.
    if (text.empty()) return {};
    std::string problem;
    // Text "Best: {0}" with data {"120"} gives "Best: 120". A formatting problem is only logged,
    // and the caller still gets the result.
    std::string formatted = compositeFormat(text, data, &problem);
    if (!problem.empty()) Debug::LogWarning("text '" + key + "': " + problem + "; kept as written");
    return formatted;
}

std::string LumoLocalization::GetAudio(const std::string& name) {
    if (!LoadIfNotInScene()) {
        Debug::LogError("LumoLocalization is not initialized !");
        return {};
    }
    LumoLocalization* instance = InstanceReference.get();
    if (!instance || !instance->m_currentLanguage) return {};
    // The table returns null for an unknown key, which becomes "" below.
    const AudioClipName* clip = instance->m_currentLanguage->GetAudio(name);
    return clip ? *clip : AudioClipName();
}

std::string LumoLocalization::GetSprite(const std::string& name) {
    if (!LoadIfNotInScene()) {
        Debug::LogError("LumoLocalization is not initialized !");
        return {};
    }
    LumoLocalization* instance = InstanceReference.get();
    if (!instance || !instance->m_currentLanguage) return {};
    const SpriteName* sprite = instance->m_currentLanguage->GetSprite(name);
    return sprite ? *sprite : SpriteName();
}

// Stays true after a later failed ChangeLanguage, since the flag is set there but not cleared.
bool LumoLocalization::IsInitialized() {
    LumoLocalization* instance = Instance();
    return instance && instance->m_isInitialized;
}

// English also stands for failure here, so the result alone does not prove that English is loaded.
// The call may create the catalogue and store a preference.
Language LumoLocalization::CurrentLanguage() {
    if (!LoadIfNotInScene()) return Language::English;
    LumoLocalization* instance = InstanceReference.get();
    if (!instance || !instance->m_currentLanguage) return Language::English;
    return instance->m_currentLanguage->Language();
}

std::string LumoLocalization::PeekCurrentLanguageName() {
    LumoLocalization* instance = InstanceReference.get();
    // The instance found here is not kept in InstanceReference, so peeking leaves the shared state
    // unchanged.
    if (!instance) instance = findInScene();
    if (!instance || !instance->m_currentLanguage) return {};
    return instance->m_currentLanguage->ToString();
}

}  // namespace VantorEngine::Localization
