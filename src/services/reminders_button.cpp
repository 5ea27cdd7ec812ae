#include "services/reminders_button.h"

#include "appearance/sound_settings.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/services/notification_facility.h"
#include "services/notification.h"

namespace Norvane::Plus {

void RemindersButton::onEnable() {
    // The row goes with the switch where no reminder can be kept.
    if (!platform::Engine::get().app().notifications().canRemind()) {
        if (platform::Node* row = node().parent()) row->setActive(false);
        return;
    }
    // Like the other switches, the knob is placed a moment after the panel shows.
    invoke("initRemindersStatus", 0.1f, [this] { placeKnob(Notification::RemindersEnabled()); });
}

void RemindersButton::OnToggleStatusChanged(bool status) {
    Norvane::Kestrune::SoundSettings::PlayButtonClickSound();
    Notification::SetRemindersEnabled(status);
}

}  // namespace Norvane::Plus
