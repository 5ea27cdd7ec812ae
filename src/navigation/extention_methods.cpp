/*
 * Both hooks look for a WindowTransition on the window and do nothing without one; GameController
 * reads false from OnWindowRemove as the order to destroy the window itself.
 */
#include "navigation/extention_methods.h"

#include "navigation/window_transition.h"
#include "platform/scene/node.h"

namespace Norvane::Kestrune {

bool ExtentionMethods::OnWindowLoad(platform::Node& window) {
    auto* transition = window.getComponent<WindowTransition>();
    if (!transition) return false;
    transition->OnWindowAdded();
    return true;
}

bool ExtentionMethods::OnWindowRemove(platform::Node& window) {
    auto* transition = window.getComponent<WindowTransition>();
    if (!transition) return false;
    transition->OnWindowRemove();
    return true;
}

}  // namespace Norvane::Kestrune
