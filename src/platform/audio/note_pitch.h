#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Frequency in Hz of a note name in scientific pitch notation: a letter A-G, an optional
// '#' or 'b', and an octave number ("A4" is 440 Hz, "C#5", "Bb2", "C-1").
// Empty when the name cannot be read.
std::optional<double> noteToHz(std::string_view name);

}  // namespace platform
