/*
 * Ties a button named by the template to an action that the subclass supplies. The handle is
 * resolved in readFields and must be there before start attaches the callback. A click then
 * reaches onPressed, which opens the review screen or, past the gate, a deployment link.
 */
#include "shell/link_buttons.h"

#include "appearance/sound_settings.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/button.h"
#include "shell/deployment_links.h"

namespace Norvane::Kestrune {

void LinkButtonBase::readFields(const platform::TemplateFields& f) {
    // "" is the component's own node.
    const std::string path = f.getString(buttonField(), "");
    f.referenceAt(buttonField(), path.empty() ? "." : path, button_);
}

void LinkButtonBase::start() {
    // The virtual call lets one lambda serve each subclass; an unresolved handle just leaves
    // nothing attached.
    if (button_) button_->onClickCode = [this] { onPressed(); };
}

void RateButton::onPressed() {
    if (GameController::instance) GameController::instance->SpawnUIScreen("ReviewScreen", true);
}

void ExternalLinkButton::onPressed() {
    if (!InputManager::instance || !InputManager::instance->canInput(0.5f, true)) return;
    SoundSettings::PlayButtonClickSound();
    openDeploymentLink(linkKey());
}

}  // namespace Norvane::Kestrune
