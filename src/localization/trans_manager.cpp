#include "localization/trans_manager.h"

#include "localization/debug_log.h"
#include "localization/lumo_localization.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/gfx/text_painter.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"

namespace Norvane::Plus {

using VantorEngine::Localization::LumoLocalization;
namespace Debug = VantorEngine::Debug;

platform::Handle<TransManager> TransManager::instance;

void TransManager::readFields(const platform::TemplateFields& f) {
    f.reference("transUI", TransUI, platform::PathFrom::OwnNode, "Popup");
    f.reference("transList", TransList);
}

void TransManager::awake() {
    instance = platform::Handle<TransManager>(this);
}

void TransManager::start() {
    auto& prefs = platform::Engine::get().prefs();
    // "null" doubles as the mark for no stored choice, so a stored "null" is treated like a first
    // start.
    std::string chosen = prefs.getString(UserLanguageKey, "null");
    Debug::Log(std::string(UserLanguageKey) + " " + chosen);
    if (chosen == "null") {
        chosen = platform::Engine::get().app().deviceLanguage();
        // Only a flag of exactly that name offers the device's language.
        const platform::Node* list = TransList.get();
        // Stays false when the list is missing or empty, which leads to English. The match is
        // case-sensitive: for a device language "French", a child named "french" does not count.
        bool offered = false;
        if (list)
            for (auto& child : list->children())
                if (child->name() == chosen) offered = true;
        if (!offered) chosen = "English";
    }
    // Also stores the name, so after a first start that fell back to English, later starts read
    // "English" and no longer ask the device.
    Changelanguage(chosen);
}

void TransManager::Changelanguage(const std::string& name) {
    const auto parsed = VantorEngine::Localization::parseLanguage(name, /*ignoreCase=*/true);
    if (!parsed) {
        // Nothing is applied or stored; the catalogue's default serves the next lookup.
        Debug::LogWarning("changelanguage: '" + name + "' is no language; nothing changed");
        return;
    }
    LumoLocalization::ChangeLanguage(*parsed);
    platform::Engine::get().prefs().setString(UserLanguageKey, name);
    Debug::Log("changelanguage " + name);
}

void TransManager::UIShow() {
    if (platform::Node* ui = TransUI.get()) ui->setActive(true);
}

void TransManager::UIHide() {
    platform::Node* ui = TransUI.get();
    if (!ui) return;
    const bool wasOpen = ui->activeSelf();
    ui->setActive(false);
    // The popup is the one place that shows every script at once: its names keep a face of
    // each script loaded (the CJK ones several MB each) that nothing else on screen needs.
    if (wasOpen) platform::releaseTextFonts();
}

bool TransManager::callHandler(std::string_view name) {
    static const platform::HandlerTable<TransManager> table = {
        {"UIShow", &TransManager::UIShow},
        {"UIHide", &TransManager::UIHide},
    };
    return platform::callFromTable(*this, table, name);
}

}  // namespace Norvane::Plus
