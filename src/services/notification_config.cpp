/*
 * Copies the reminder texts out of the localization strings once per run; loaded_ blocks repeats
 * until BeginRun clears it.
 */
#include "services/notification_config.h"

#include "localization/r3.h"

namespace Norvane::Plus {

void NotificationConfig::Use() {
    if (loaded_) return;
    loaded_ = true;
    using Strings = VantorEngine::Localization::R3::strings;
    NoticeTitle = Strings::NoticeTitle.str();
    lift_full = Strings::Notice01.str();
    next_day_text = Strings::Notice02.str();
    day3_text = Strings::Notice03.str();
    day7_text = Strings::Notice04.str();
}

}  // namespace Norvane::Plus
