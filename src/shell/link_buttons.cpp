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
    path_ = f.getString(buttonField(), "");
}

void LinkButtonBase::resolveReferences(platform::Node&) {
    // "" is the component's own node.
    platform::Node* n = path_.empty() ? &node() : node().find(path_);
    if (n) button_ = platform::Handle<platform::Button>(n->getComponent<platform::Button>());
    if (!button_)
        platform::logError(std::string(typeName()) + " at " + node().path() + ": no button at '" +
                           path_ + "'");
}

void LinkButtonBase::start() {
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
