#pragma once

namespace Norvane::Kestrune {

// Whether the player asked for calm motion: the explosion keeps to its small puff and the
// celebrations to their notices, with no bursts and no shake. Off unless the settings turn it on.
bool reducedMotion();
void setReducedMotion(bool calm);

}  // namespace Norvane::Kestrune
