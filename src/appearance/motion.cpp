#include "appearance/motion.h"

#include "appearance/access_settings.h"

namespace Norvane::Kestrune {

// The calm choice is the accessibility setting's; reducedMotion() reads it there.
void setReducedMotion(bool calm) {
    setAccessSetting(AccessSetting::ReducedMotion, calm);
}

}  // namespace Norvane::Kestrune
