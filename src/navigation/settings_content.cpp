/*
 * Shows and hides two panels found below this component's own node. Showing goes through show,
 * which activates the panel and then reorders nodes so that this container is the last of its
 * siblings. Hiding just deactivates the panel and leaves the order alone.
 */
#include "navigation/settings_content.h"

#include "localization/trans_manager.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"

namespace Norvane::Kestrune {

platform::Handle<SettingsContent> SettingsContent::instance;

void SettingsContent::readFields(const platform::TemplateFields& f) {
    const auto own = platform::PathFrom::OwnNode;
    f.reference("settings_main", settings_main, own, "Settings-Screen-Main");
    f.reference("settings_gameplay", settings_gameplay, own, "Settings-Screen-GamePlay");
}

void SettingsContent::awake() {
    if (instance && instance.get() != this) {
        node().destroy();
        return;
    }
    instance = platform::Handle<SettingsContent>(this);
}

void SettingsContent::onDestroy() {
    // A duplicate removed in awake is not the registered instance, so it leaves the handle alone.
    if (instance.get() == this) instance.reset();
}

void SettingsContent::show(platform::Node* panel) {
    if (!panel) return;
    panel->setActive(true);
    node().setAsLastSibling();
    // An open language popup stays above the panel that comes up under it.
    Norvane::Plus::TransManager* picker = Norvane::Plus::TransManager::instance.get();
    // This must follow the container's own move, since the node moved last ends on top.
    if (picker && picker->TransUI && picker->TransUI->activeSelf())
        picker->node().setAsLastSibling();
}

void SettingsContent::showMainPanel() {
    show(settings_main.get());
}
void SettingsContent::showGamePlayPanel() {
    show(settings_gameplay.get());
}
void SettingsContent::hideMainPanel() {
    if (settings_main) settings_main->setActive(false);
}
void SettingsContent::hideGamePlayPanel() {
    if (settings_gameplay) settings_gameplay->setActive(false);
}

}  // namespace Norvane::Kestrune
