/*
 * Converts a note name to Hz through its MIDI number, in equal temperament around A4 = 440 Hz, and
 * refuses names with anything left over.
 */
#include "platform/audio/note_pitch.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {

std::optional<double> noteToHz(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Semitones above C for the letters A..G.
    static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetterSemitone[letter - 'A'];
    std::size_t pos = 1;
    if (pos < name.size() && name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (pos < name.size() && name[pos] == 'b') {
        // May leave 0..11, which the sum below absorbs: "Cb4" gives 60 - 1 = 59, the same as "B3".
        --semitone;
        ++pos;
    }
    int octave = 0;
    const char* first = name.data() + pos;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, octave);
    if (error != std::errc() || end != last || octave < -1 || octave > 9) return std::nullopt;
    // "A4" gives 12 * 5 + 9 = 69, hence exactly 440 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace platform
