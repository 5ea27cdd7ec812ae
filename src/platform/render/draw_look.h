#pragma once

#include <string>

namespace platform {

// The player's settings that change how everything is drawn: a suffix that picks each sprite's
// variant where it has one ("_sym": block symbols), and a factor on every text size.
struct DrawLook {
    std::string spriteVariant;
    float textScale = 1.f;
};

}  // namespace platform
