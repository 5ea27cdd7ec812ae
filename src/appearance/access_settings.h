#pragma once

#include <string_view>

namespace Norvane::Kestrune {

// The player's accessibility settings, kept in the prefs. Each is read where it matters; the
// ones that change every picture (symbols, text size) reach the painters through the engine.
enum class AccessSetting { Shapes, ReducedMotion, LargeText, Vibration };

// The prefs key of a setting ("ShapesOnBlocks", "ReducedMotion", "LargeText", "Vibration").
std::string_view accessPrefsKey(AccessSetting setting);
// The stored choice, or the default where the player has made none: reduced motion follows the
// device's own wish, vibration is on where the device can vibrate, the others are off.
bool accessSetting(AccessSetting setting);
// Stores a choice and applies it at once.
void setAccessSetting(AccessSetting setting, bool on);
// Hands the engine the look the settings ask for (symbol sprites, the text factor).
void applyAccessSettings();

// Whether motion is to be kept short and calm: no jolts, no long zooms or slides, fewer
// particles, nothing flashing faster than three times a second.
bool reducedMotion();

// Text sizes under "Large text".
inline constexpr float kLargeTextScale = 1.25f;
// How long a phone vibrates on a drop and on a clear.
inline constexpr int kVibrateDropMs = 15;
inline constexpr int kVibrateClearMs = 40;
// The longest zoom or slide under reduced motion.
inline constexpr float kReducedMotionMaxSec = 0.2f;
// The share of each particle burst that is emitted under reduced motion.
inline constexpr float kReducedMotionParticleShare = 0.35f;

}  // namespace Norvane::Kestrune
