#pragma once

namespace Norvane::Kestrune {

// Whether the player asked for calm motion (the "Reduced motion" setting, access_settings.h): the
// explosion keeps to its small puff and the celebrations to their notices, with no bursts and no
// shake.
bool reducedMotion();
// Sets that choice, as the setting's switch does.
void setReducedMotion(bool calm);

}  // namespace Norvane::Kestrune
