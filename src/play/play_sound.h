#pragma once

#include <string>
#include <vector>

namespace Norvane::Kestrune {

// Plays a sound effect of play once, when sound is switched on; an empty name plays nothing.
void PlayOneShotClip(const std::string& clip);
// Plays one uniformly chosen clip of the list; nothing when the list is empty.
void PlayRandomClip(const std::vector<std::string>& clips);

}  // namespace Norvane::Kestrune
