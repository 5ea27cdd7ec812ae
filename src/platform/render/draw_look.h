#pragma once

#include <string>

namespace platform {

// The player's settings that change how everything is drawn: a suffix that picks each sprite's
// variant where it has one ("_sym": block symbols), a factor on every text size, and the share
// of each particle burst that is emitted.
struct DrawLook {
    std::string spriteVariant;
    float textScale = 1.f;
    float particleShare = 1.f;
};

}  // namespace platform
