#pragma once

namespace Norvane::Kestrune {

// A short way to the sound switches for callers that only need to ask or to click: it forwards
// to the live AudioManager, and reads the stored switches (0 means on) when there is none.
struct SoundSettings {
    static bool soundEnabled();
    static bool musicEnabled();
    // The button click every screen handler plays after the gate lets it through.
    static void PlayButtonClickSound();
};

}  // namespace Norvane::Kestrune
