#include "appearance/motion.h"

namespace Norvane::Kestrune {
namespace {
bool calm_ = false;
}  // namespace

bool reducedMotion() {
    return calm_;
}

void setReducedMotion(bool calm) {
    calm_ = calm;
}

}  // namespace Norvane::Kestrune
