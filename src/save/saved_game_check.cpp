/*
 * Decides whether a parsed saved game can be resumed and whether a stored undo snapshot can be
 * used. Both paths share one layout check that walks root, headers, cells and bombs and reports
 * the first fault as a readable sentence. A saved game must then also have a score, cells and a
 * mode, whereas a snapshot needs a sound layout only. Faults are returned and logged, and the
 * document is never changed.
 */
#include "save/saved_game_check.h"

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/log.h"
#include "save/saved_game_document.h"
#include "save/saved_game_values.h"

namespace Norvane::Kestrune {
namespace {

// Valid indices run from 0 to 10, one less than this count.
constexpr int kIndexSpace = 11;  // rows and columns of the board's address space
constexpr int kMaxTrashNum = 10;
constexpr int kMaxBombNumber = 99;

// A stored value for a log line, cut short so a hostile text cannot flood the log.
std::string quoted(std::string_view value) {
    constexpr size_t kShown = 24;
    const bool cut = value.size() > kShown;
    std::string out;
    // The 5 extra characters are the two quotes and the three dots.
    out.reserve(kShown + 5);
    out.push_back('"');
    out.append(value.substr(0, kShown));
    if (cut) out.append("...");
    out.push_back('"');
    return out;
}

// Walks the document and keeps the first fault it finds.
class Checker {
  public:
    explicit Checker(const SavedGameDocument& document) : document_(document) {}

    // Returns nothing when the layout is sound. The order of the checks decides which fault is
    // reported when there are several, as the first one stays.
    std::optional<std::string> firstFault() {
        const pugi::xml_node root = document_.root();
        if (!root) {
            return std::string("the root element is not <resources>");
        }
        // This loop needs no stop condition because checkHeader returns at once when a fault is
        // already known.
        for (const SavedGameHeaderLayout& layout : savedGameHeaders()) {
            checkHeader(root, layout);
        }
        // Counts from 0 here; checkBlock adds 1, so messages name the first cell "<block> #1".
        int index = 0;
        for (pugi::xml_node block = root.child("block"); block && !fault_;
             block = block.next_sibling("block")) {
            checkBlock(block, index++);
        }
        // Bombs are numbered on their own, not on from the cells.
        index = 0;
        for (pugi::xml_node bomb = root.child("bomb"); bomb && !fault_;
             bomb = bomb.next_sibling("bomb")) {
            checkBomb(bomb, index++);
        }
        return fault_;
    }

  private:
    void fail(std::string reason) {
        // Keeps the earliest reason; later calls change nothing, so a check may call this without
        // first asking whether a fault exists.
        if (!fault_) {
            fault_ = std::move(reason);
        }
    }

    // Reads an integer attribute in [low, high]; blank is accepted when allowBlank is set.
    void checkInt(const pugi::xml_attribute& attribute, const std::string& where, int low, int high,
                  bool allowBlank = false) {
        // Lets callers chain checks without testing in between; once a fault is known the
        // attribute, possibly a missing one, is not looked at.
        if (fault_) {
            return;
        }
        const std::string name = "attribute \"" + std::string(attribute.name()) + "\" of " + where;
        const std::string_view text = attribute.value();
        // Blank passes only where the caller allows it; elsewhere it goes on to the parser like
        // any other text.
        if (allowBlank && text.empty()) {
            return;
        }
        const std::optional<int> value = parseStoredInt(text);
        if (!value) {
            fail(name + " is " + quoted(text) + ", not an integer");
        } else if (*value < low || *value > high) {
            fail(name + " is " + quoted(text) + ", outside " + std::to_string(low) + " to " +
                 std::to_string(high));
        }
    }

    // Row and column must be the exact decimal text the writers use, or no reader finds the cell.
    void checkAddress(const pugi::xml_node& node, const std::string& where) {
        for (const char* name : {"row", "col"}) {
            const pugi::xml_attribute attribute = node.attribute(name);
            // Tested apart from the value so that the message can name the missing attribute; a
            // null pugixml attribute has an empty name.
            if (!attribute) {
                fail(where + " has no attribute \"" + name + "\"");
                return;
            }
            checkInt(attribute, where, 0, kIndexSpace - 1);
            // Parsed again to compare the spelling: a text such as "07" that reads as 7 is still
            // refused, because 7 written back is "7".
            const std::optional<int> value = parseStoredInt(attribute.value());
            if (!fault_ && value && std::to_string(*value) != attribute.value()) {
                fail("attribute \"" + std::string(name) + "\" of " + where + " is " +
                     quoted(attribute.value()) + ", not a plain decimal");
            }
        }
    }

    void checkHeader(const pugi::xml_node& root, const SavedGameHeaderLayout& layout) {
        if (fault_) {
            return;
        }
        const std::string where = std::string("<") + layout.element + ">";
        // Takes the first element of that name; further ones are not looked at.
        const pugi::xml_node element = root.child(layout.element);
        if (!element) {
            fail("header element " + where + " is missing");
            return;
        }
        const pugi::xml_attribute attribute = element.attribute(layout.attribute);
        // The attribute must exist for each header, even where the switch below accepts a blank
        // value or any name.
        if (!attribute) {
            fail(where + " has no attribute \"" + layout.attribute + "\"");
            return;
        }
        // The largest 32-bit int. The lower bound for the mode is written as -kAnyInt - 1 because
        // the smallest int has no positive counterpart to negate.
        constexpr int kAnyInt = 2147483647;
        switch (layout.header) {
            case SavedGameHeader::TrashNum:
                // Unlike the total score and the timer below, this value may not be blank.
                checkInt(attribute, where, 0, kMaxTrashNum);
                break;
            case SavedGameHeader::TotalScore:
            case SavedGameHeader::TimerValue:
                checkInt(attribute, where, 0, kAnyInt, true);
                break;
            // The current score must be a number, as checkSavedGame relies on it to tell whether
            // there is a game to resume.
            case SavedGameHeader::CurrentScore:
                checkInt(attribute, where, 0, kAnyInt);
                break;
            case SavedGameHeader::CurrentMode:
                // Any number is a mode: the ones outside 0 to 3 resume as the timer mode. Blank
                // is the blank document's value; a game in progress without one is caught later.
                checkInt(attribute, where, -kAnyInt - 1, kAnyInt, true);
                break;
            case SavedGameHeader::SuggestedObject1:
            case SavedGameHeader::SuggestedObject2:
            case SavedGameHeader::SuggestedObject3:
                break;  // any name: an unknown one leaves its slot to the tray
        }
    }

    void checkBlock(const pugi::xml_node& block, int index) {
        const std::string where = "<block> #" + std::to_string(index + 1);
        checkAddress(block, where);
        // After a missing <color> the loop below returns on its first pass, so the empty node is
        // not read.
        const pugi::xml_node color = block.child("color");
        if (!color) {
            fail(where + " has no <color> child");
        }
        for (const char* name : {"r", "g", "b"}) {
            if (fault_) {
                return;
            }
            const pugi::xml_attribute attribute = color.attribute(name);
            const std::string attributeName =
                "attribute \"" + std::string(name) + "\" of <color> in " + where;
            // Parsing ahead of the test for a missing attribute does no harm, since pugixml gives
            // a null attribute an empty value; the test below still comes first and picks the
            // message.
            const std::optional<float> value = parseColorComponent(attribute.value());
            if (!attribute) {
                fail(where + " has <color> without attribute \"" + name + "\"");
            } else if (!value) {
                fail(attributeName + " is " + quoted(attribute.value()) + ", not a number");
            } else if (*value < 0.0f || *value > 1.0f) {
                fail(attributeName + " is " + quoted(attribute.value()) + ", outside 0 to 1");
            }
        }
        const pugi::xml_node sprite = block.child("sprite");
        if (!fault_ && !sprite) {
            fail(where + " has no <sprite> child");
        }
        // The fault test comes first so that a missing <sprite> is reported as such and not as a
        // missing "sn".
        if (!fault_ && !sprite.attribute("sn")) {
            fail(where + " has <sprite> without attribute \"sn\"");
        }
        // Any non-negative number: one outside the sprite list means "no sprite".
        checkInt(sprite.attribute("sn"), "<sprite> in " + where, 0, 2147483647);
    }

    void checkBomb(const pugi::xml_node& bomb, int index) {
        const std::string where = "<bomb> #" + std::to_string(index + 1);
        checkAddress(bomb, where);
        // Reported here because checkInt would see only an unnamed empty value and call it "not an
        // integer".
        if (!fault_ && !bomb.attribute("number")) {
            fail(where + " has no attribute \"number\"");
        }
        // The range starts at 1, so a bomb with number 0 counts as damage.
        checkInt(bomb.attribute("number"), where, 1, kMaxBombNumber);
    }

    // A reference, not a copy: the document must outlive the checker, which findSavedGameDamage
    // ensures by using it within a single call.
    const SavedGameDocument& document_;
    std::optional<std::string> fault_;
};

SavedGameCheck damaged(std::string reason) {
    // The log line is built before the reason is moved into the result.
    platform::logWarning("Saved game is damaged and will not be resumed: " + reason);
    return {SavedGameVerdict::Damaged, std::move(reason)};
}

}  // namespace

std::optional<std::string> findSavedGameDamage(const SavedGameDocument& document) {
    return Checker(document).firstFault();
}

// The order matters: damage is ruled out first, so the tests for score and cells work on a
// document whose layout holds.
SavedGameCheck checkSavedGame(const SavedGameDocument& document) {
    if (std::optional<std::string> fault = findSavedGameDamage(document)) {
        return damaged(std::move(*fault));
    }
    std::string reason;
    // A score without a value counts as 0. This test comes before the one for cells, so an empty
    // board with score 0 is reported for its score.
    if (document.currentScore().value_or(0) < 1) {
        reason = "its score is below 1";
    } else if (!document.root().child("block")) {
        reason = "it has no cells";
    }
    if (!reason.empty()) {
        platform::logInfo("Saved game not worth resuming: " + reason);
        return {SavedGameVerdict::NothingToResume, std::move(reason)};
    }
    // The layout check accepts a blank mode because a blank document has one. Tested only here,
    // after score and cells, it is damage in a real game, while a blank document has already ended
    // as nothing to resume.
    if (!document.currentMode()) {
        return damaged("attribute \"modeId\" of <currentMode> is blank in a game in progress");
    }
    return {SavedGameVerdict::Resume, ""};
}

bool isUsableUndoSnapshot(std::string_view text) {
    // No snapshot is an ordinary state, not damage, so this case returns without a log line.
    if (text.empty()) {
        return false;
    }
    // Text that does not parse and text with a faulty layout both cost only the undo; the two
    // warnings keep the causes apart in the log.
    const std::optional<SavedGameDocument> snapshot = SavedGameDocument::parse(text);
    if (!snapshot) {
        platform::logWarning("Stored undo snapshot does not parse; the game resumes without undo");
        return false;
    }
    // A snapshot may hold any score, the empty board's 0 included, and the blank mode of a game
    // that had not yet lost focus: only its layout matters.
    if (std::optional<std::string> fault = findSavedGameDamage(*snapshot)) {
        platform::logWarning("Stored undo snapshot is damaged; the game resumes without undo: " +
                             *fault);
        return false;
    }
    return true;
}

}  // namespace Norvane::Kestrune
