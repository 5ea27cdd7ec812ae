#include "services/reminders_button.h"

#include "appearance/sound_settings.h"
#include "services/notification.h"

namespace Norvane::Plus {

void RemindersButton::onEnable() {
    // Like the other switches, the knob is placed a moment after the panel shows.
    invoke("initRemindersStatus", 0.1f, [this] { placeKnob(Notification::RemindersEnabled()); });
}

void RemindersButton::OnToggleStatusChanged(bool status) {
    Norvane::Kestrune::SoundSettings::PlayButtonClickSound();
    Notification::SetRemindersEnabled(status);
}

}  // namespace Norvane::Plus
