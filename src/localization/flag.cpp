/*
 * Connects a language button to the localization runtime. start hooks the tap to the node's
 * Button; a tap changes the language, stores the choice and then refreshes the marks of all flags
 * under the same parent. Each flag works out its mark from the runtime's current language, so the
 * flags share no selection state of their own.
 */
#include "localization/flag.h"

#include "localization/debug_log.h"
#include "localization/lumo_localization.h"
#include "localization/trans_manager.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/button.h"

namespace VantorEngine::Localization {

void Flag::readFields(const platform::TemplateFields& f) {
    const std::string name = f.getString("language", std::string(languageName(language)));
    // A name that doesn't parse is reported and leaves the language as it was.
    if (auto parsed = parseLanguage(name))
        language = *parsed;
    else
        f.complain("language", "expected a language name such as \"English\"");
    loadNextLevel = f.getBool("loadNextLevel", loadNextLevel);
}

void Flag::start() {
    auto* button = node().getComponent<platform::Button>();
    if (!button) {
        Debug::LogError("Flag at " + node().path() + ": the node has no Button to tap");
        return;
    }
    platform::Handle<Flag> self(this);
    // The callback goes through the handle on each tap and does nothing when that yields null.
    button->onClickCode = [self] {
        if (Flag* flag = self.get()) flag->OnFlagClicked();
    };
    showSelection();
}

void Flag::OnFlagClicked() {
    // This has to come before the marks are refreshed, because showSelection reads the current
    // language.
    LumoLocalization::ChangeLanguage(language);
    platform::Engine::get().prefs().setString(Norvane::Plus::TransManager::UserLanguageKey,
                                              node().name());
    if (loadNextLevel) LumoLocalization::LoadNextLevel();
    // The marks of the other flags move with the choice.
    if (platform::Node* list = node().parent())
        for (auto& sibling : list->children())
            if (auto* other = sibling->getComponent<Flag>()) other->showSelection();
}

void Flag::showSelection() {
    platform::Node* mark = node().find("Selected");
    if (!mark) return;
    // An empty current name matches no listed language, so the mark is hidden then.
    const std::string current = LumoLocalization::PeekCurrentLanguageName();
    mark->setActive(current == languageName(language));
}

}  // namespace VantorEngine::Localization
