#pragma once

namespace Norvane::Kestrune {

// The stored sound and music switches. They hold the inverse of their names: 0 means on.
struct SoundSettings {
    static bool soundEnabled();
    static bool musicEnabled();
    // The button click every screen handler plays after the gate lets it through.
    static void PlayButtonClickSound();
};

}  // namespace Norvane::Kestrune
