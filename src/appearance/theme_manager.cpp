/*
 * Holds the live dark or light choice, backs it with the prefs and announces it to subscribers.
 * The template value becomes the default, onEnable replaces it with the stored choice, and a
 * toggle later updates both. The static queries also answer without a manager, from the prefs
 * alone.
 */
#include "appearance/theme_manager.h"

#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/services/app_services.h"
#include "platform/templates/template_fields.h"

namespace Norvane::Kestrune {

using platform::Engine;

platform::Handle<ThemeManager> ThemeManager::_instance;
BoolEvent ThemeManager::OnThemeChangedEvent;

ThemeManager* ThemeManager::instance() {
    if (!_instance && Engine::exists()) {
        ThemeManager* found = Engine::get().scene().root().getComponentInChildren<ThemeManager>();
        if (found) _instance = platform::Handle<ThemeManager>(found);
    }
    return _instance.get();
}

bool ThemeManager::storedIsDark(bool sceneDefault) {
    // The flag is stored inverted: a dark default (true) asks for 0 when nothing is stored, and 0
    // == 0 gives dark again.
    return Engine::get().prefs().getInt("isDarkTheme", sceneDefault ? 0 : 1) == 0;
}

bool ThemeManager::storedLook() {
    ThemeManager* theme = instance();
    return storedIsDark(theme ? theme->sceneDefault_ : false);
}

bool ThemeManager::currentIsDark() {
    if (ThemeManager* theme = instance()) return theme->isDarkTheme;
    return storedIsDark(false);
}

void ThemeManager::readFields(const platform::TemplateFields& f) {
    isDarkTheme = f.getBool("isDarkTheme", isDarkTheme);
    // Kept apart because initThemeStatus overwrites isDarkTheme but still needs the scene's value
    // as the default.
    sceneDefault_ = isDarkTheme;
}

void ThemeManager::awake() {
    // A second manager on another node removes its whole node; one that instance() already found
    // passes this test.
    if (_instance && &_instance->node() != &node()) {
        node().destroy();
        return;
    }
    _instance = platform::Handle<ThemeManager>(this);
}

void ThemeManager::onEnable() {
    initThemeStatus();
}

void ThemeManager::onDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void ThemeManager::initThemeStatus() {
    isDarkTheme = storedIsDark(sceneDefault_);
    Engine::get().app().showLook(isDarkTheme);
    // Elements come to life in the dark look's colours only if told otherwise.
    if (!isDarkTheme) OnThemeChangedEvent.raise(false);
}

void ThemeManager::ToggleThemeStatus(bool state) {
    isDarkTheme = state;
    // Stored before the event is raised, so a handler that reads the prefs sees the new look.
    Engine::get().prefs().setInt("isDarkTheme", state ? 0 : 1);
    Engine::get().app().showLook(isDarkTheme);
    OnThemeChangedEvent.raise(isDarkTheme);
}

}  // namespace Norvane::Kestrune
