#pragma once

#include <array>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>

#include "save/stored_cell.h"

namespace Norvane::Kestrune {

// The eight header values of a saved game, in the order the document keeps them.
enum class SavedGameHeader {
    TrashNum,
    TotalScore,
    CurrentScore,
    TimerValue,
    CurrentMode,
    SuggestedObject1,
    SuggestedObject2,
    SuggestedObject3,
};

// How one header value is stored: its element, its only attribute and its blank value.
struct SavedGameHeaderLayout {
    SavedGameHeader header;
    const char* element;
    const char* attribute;
    const char* blankValue;
};

// The header layout in document order.
const std::array<SavedGameHeaderLayout, 8>& savedGameHeaders();
const SavedGameHeaderLayout& headerLayout(SavedGameHeader header);

// What the records need of a game beyond its board: kept with the saved game so that a resumed
// game is recorded whole. Older saved games have none.
struct StoredProgress {
    int moves = 0;
    int lines = 0;
    int largestClear = 0;
    // Play time in tenths of a second.
    int playTenths = 0;
    bool operator==(const StoredProgress&) const = default;
};

// Sprite number of a cell sprite that is not in the cell sprite list.
inline constexpr int kNoSpriteNumber = 99;

// The game in progress as an XML document: a header of eight values, then one block element per
// board cell and one bomb element per bomb, edited in place by every move and stored as text for
// resuming and for one level of undo. Holds no engine state; the game data manager wraps it.
class SavedGameDocument {
  public:
    // A blank document: declaration, root and the eight header elements with blank values.
    SavedGameDocument();
    SavedGameDocument(SavedGameDocument&&) = default;
    SavedGameDocument& operator=(SavedGameDocument&&) = default;

    // Replaces the content with a blank document (the data part of ResetGameData).
    void reset();

    // Reads a text form; nullopt (and a log line) when the text is not well-formed XML. Says
    // nothing about whether the content is a usable game: see checkSavedGame.
    static std::optional<SavedGameDocument> parse(std::string_view text);

    // The text form: declaration first, one element per line, two spaces per level.
    std::string toText() const;

    // Writes one cell: updates the first block element with these coordinates in place, or
    // appends a new one. Returns the element (empty when the document has no root).
    pugi::xml_node createBlockElement(int rowId, int columnId, const Rgba& blockColor,
                                      int spriteNumber);
    // The same, with the sprite given by name and numbered by its place in blockSprite.
    pugi::xml_node createBlockElement(int rowId, int columnId, const Rgba& blockColor,
                                      std::string_view blockImage,
                                      std::span<const std::string> blockSprite);

    // Position of spriteName in blockSprite, the last one when it occurs more than once, or
    // kNoSpriteNumber when it is absent.
    static int spriteNumber(std::string_view spriteName, std::span<const std::string> blockSprite);

    // Writes one bomb: sets the number of the first bomb element with these coordinates, or
    // appends a new one.
    pugi::xml_node createBombElement(int rowId, int columnId, int bomb);
    // Removes every bomb element of the root with these coordinates; none is not an error.
    void removeBombNode(int rowId, int columnId);
    // Removes every bomb element anywhere under the root (new game on the same board).
    void removeAllBombNodes();

    // First block or bomb element of the root whose row and col texts are these numbers.
    pugi::xml_node findBlockElement(int rowId, int columnId) const;
    pugi::xml_node findBombElement(int rowId, int columnId) const;

    // Header values as text; "" when the element or attribute is missing.
    std::string_view headerText(SavedGameHeader header) const;
    // Sets a header value; a missing header element is logged and left missing.
    void setHeaderText(SavedGameHeader header, std::string_view value);
    // A header value as an integer; nullopt when it is blank or not a number.
    std::optional<int> headerNumber(SavedGameHeader header) const;

    void setTrashNum(int trashNum) { setHeaderNumber(SavedGameHeader::TrashNum, trashNum); }
    void setTotalScore(int score) { setHeaderNumber(SavedGameHeader::TotalScore, score); }
    void setCurrentScore(int score) { setHeaderNumber(SavedGameHeader::CurrentScore, score); }
    void setTimerValue(int seconds) { setHeaderNumber(SavedGameHeader::TimerValue, seconds); }
    void setCurrentMode(int modeId) { setHeaderNumber(SavedGameHeader::CurrentMode, modeId); }
    // Tray slot 1 to 3; "" for an empty slot. Another slot number is logged and ignored.
    void setSuggestedObject(int slot, std::string_view objectName);

    std::optional<int> trashNum() const { return headerNumber(SavedGameHeader::TrashNum); }
    std::optional<int> totalScore() const { return headerNumber(SavedGameHeader::TotalScore); }
    std::optional<int> currentScore() const { return headerNumber(SavedGameHeader::CurrentScore); }
    std::optional<int> timerValue() const { return headerNumber(SavedGameHeader::TimerValue); }
    std::optional<int> currentMode() const { return headerNumber(SavedGameHeader::CurrentMode); }
    // Name in tray slot 1 to 3; "" for an empty slot or another slot number.
    std::string suggestedObject(int slot) const;

    // The game's progress element, written in place (appended the first time).
    void setProgress(const StoredProgress& progress);
    // Nothing when the document has no progress element or one of its numbers is missing,
    // negative or not a number.
    std::optional<StoredProgress> progress() const;

    // The root element "resources"; empty when a parsed text had another root.
    pugi::xml_node root() const;

  private:
    void setHeaderNumber(SavedGameHeader header, int value);

    pugi::xml_document doc_;
};

}  // namespace Norvane::Kestrune
