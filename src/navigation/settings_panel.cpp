/*
 * Closes the panel by deactivating its node, without destroying it.
 */
#include "navigation/settings_panel.h"

#include "platform/scene/node.h"

namespace Norvane::Kestrune {

void SettingsPanel::CloseMenu() {
    node().setActive(false);
}

}  // namespace Norvane::Kestrune
