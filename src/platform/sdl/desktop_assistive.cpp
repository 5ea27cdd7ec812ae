/*
 * Reads the desktop's motion setting once at construction and passes vibration on to the game
 * pads.
 */
#include "platform/sdl/desktop_assistive.h"

#include "platform/core/log.h"
#include "platform/sdl/game_pads.h"
#include "platform/services/process.h"

namespace platform {

DesktopAssistive::DesktopAssistive(GamePads& pads) : pads_(pads) {
    // Without gsettings the preference stays at its default, no reduced motion.
    if (!findProgram("gsettings", processSearchPath())) return;
    const auto out =
        runAndCapture({"gsettings", "get", "org.gnome.desktop.interface", "enable-animations"});
    // Tests only the start of the output, so a trailing newline does no harm.
    reducedMotion_ = out && out->rfind("false", 0) == 0;
    if (reducedMotion_) logInfo("the desktop asks for less motion (enable-animations is off)");
}

bool DesktopAssistive::canVibrate() const {
    return pads_.canRumble();
}

void DesktopAssistive::vibrate(int ms) {
    pads_.rumble(ms);
}

}  // namespace platform
