#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Norvane::Kestrune {

class SavedGameDocument;

// What a stored game is good for at start-up.
enum class SavedGameVerdict {
    Resume,           // a game worth resuming
    NothingToResume,  // intact, but its score is below 1 or it has no cells
    Damaged,          // not in the layout the writers produce; never resumed
};

// The verdict and, unless it is Resume, why: the element and attribute at fault.
struct SavedGameCheck {
    SavedGameVerdict verdict = SavedGameVerdict::Damaged;
    std::string reason;

    bool worthResuming() const { return verdict == SavedGameVerdict::Resume; }
};

// Checks a parsed saved game before it is resumed (or made the undo target): the root, the
// eight header elements and their values, and every block and bomb element of the root with its
// attributes, children and number ranges (cells in the 11 x 11 index space). Logs the reason
// when the game is not resumed. Other elements are ignored; a mode outside 0 to 3 is not damage
// (it resumes as the timer mode).
SavedGameCheck checkSavedGame(const SavedGameDocument& document);

// The first way in which a parsed saved game departs from the layout the writers produce (the
// structural part of checkSavedGame), or nothing when it is intact. Logs nothing.
std::optional<std::string> findSavedGameDamage(const SavedGameDocument& document);

// Whether a stored text may become the undo target: it parses and is intact. Any score and a
// blank mode are fine. Logs why when it is not; "" is simply no snapshot.
bool isUsableUndoSnapshot(std::string_view text);

}  // namespace Norvane::Kestrune
