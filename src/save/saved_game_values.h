#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Norvane::Kestrune {

// Text forms of the numbers in a saved game. Integers are plain decimal; colour components use
// the short general form of a single-precision float (at most 7 significant digits, no trailing
// zeros, "." as separator), so 1 is "1" and 196/255 is "0.7686275". Both ignore the C locale.

// Writes a colour component: "1", "0.5", "0.3333333", "1E-05".
std::string formatColorComponent(float value);

// Reads a colour component written by any decimal float form; nullopt for anything that is not
// a finite number in full (no surrounding blanks, no trailing characters).
std::optional<float> parseColorComponent(std::string_view text);

// Reads a decimal integer ("-" allowed, no "+", no blanks); nullopt when the text is not one or
// does not fit an int.
std::optional<int> parseStoredInt(std::string_view text);

}  // namespace Norvane::Kestrune
