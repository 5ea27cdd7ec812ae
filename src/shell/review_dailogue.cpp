/*
 * Handles the answers to the review request and the buttons of a plain message dialog. Both pass
 * the gate and play the click before they close. A yes opens the store link and sets
 * HasReviewedApp, which the start-up check reads before it offers the request again. Putting it
 * off stores nothing, so the request can return at a later start.
 */
#include "shell/review_dailogue.h"

#include "appearance/sound_settings.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/text.h"
#include "shell/deployment_links.h"

namespace Norvane::Kestrune {

namespace {
bool gateOpen() {
    return InputManager::instance && InputManager::instance->canInput(0.5f, true);
}
void closeTop() {
    if (GameController::instance) GameController::instance->OnBackButtonPressed();
}
}  // namespace

bool ReviewDailogue::callHandler(std::string_view name) {
    static const platform::HandlerTable<ReviewDailogue> table = {
        {"OnYesButtonPressed", &ReviewDailogue::OnYesButtonPressed},
        {"OnNextTimeButtonPressed", &ReviewDailogue::OnNextTimeButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

void ReviewDailogue::OnYesButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    openDeploymentLink("storePage");
    // The answer counts even when no store could be opened.
    platform::Engine::get().prefs().setInt("HasReviewedApp", 1);
    closeTop();
}

void ReviewDailogue::OnNextTimeButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    closeTop();
}

bool CommonDialog::callHandler(std::string_view name) {
    static const platform::HandlerTable<CommonDialog> table = {
        {"OnOkButtonPressed", &CommonDialog::OnOkButtonPressed},
        {"OnCloseButtonPressed", &CommonDialog::OnCloseButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

void CommonDialog::readFields(const platform::TemplateFields& f) {
    // The string must match the template's field name, or the handle is not set from it.
    f.reference("MessageText", MessageText);
}

void CommonDialog::OnOkButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    // Closes through the controller's close handler, where the review dialog uses its back
    // handler.
    if (GameController::instance) GameController::instance->OnCloseButtonPressed();
    if (InputManager::instance) InputManager::instance->AddButtonTouchEffect();
}

// Closing and confirming have the same effect here. The gate and the click are left to the shared
// handler, so one press goes through them once.
void CommonDialog::OnCloseButtonPressed() {
    OnOkButtonPressed();
}

}  // namespace Norvane::Kestrune
