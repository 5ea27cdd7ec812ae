/*
 * Checks how one board cell is read from a saved game. Tests write cells and bombs into a
 * SavedGameDocument, in part send it through text and back, and ask readCell() what the cell holds
 * under given StoredCellRules. The rules carry the colours that mean "empty" and the number of
 * known sprites. Whether a cell is filled depends on its colour, while sprite and bomb are read on
 * their own. The last test also reads the journal, where unreadable data must leave a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "save/saved_game_document.h"
#include "save/stored_cell.h"

namespace Norvane::Kestrune {
namespace {

// Three different colours stand for an empty cell: the board's own and one for each theme. They
// lie further apart than the comparison tolerance, so each must be listed in the rules to be
// recognised.
constexpr Rgba kBoardEmpty{0.77f, 0.82f, 0.87f, 1.0f};
constexpr Rgba kDarkEmpty{41.0f / 255.0f, 46.0f / 255.0f, 61.0f / 255.0f, 1.0f};
constexpr Rgba kLightEmpty{196.0f / 255.0f, 200.0f / 255.0f, 211.0f / 255.0f, 1.0f};
constexpr Rgba kRed{218.0f / 255.0f, 46.0f / 255.0f, 46.0f / 255.0f, 1.0f};
constexpr Rgba kGreen{60.0f / 255.0f, 156.0f / 255.0f, 15.0f / 255.0f, 1.0f};
constexpr int kEmptySprite = 0;
constexpr int kRedSprite = 1;
constexpr int kGreenSprite = 2;
// Valid sprite numbers run from 0 to one below this count.
constexpr int kSpriteCount = 3;

enum class Theme { Dark, Light };

Rgba themeEmpty(Theme theme) {
    return theme == Theme::Dark ? kDarkEmpty : kLightEmpty;
}

// What a board under the given theme passes: its own empty colour and every theme's.
StoredCellRules rulesUnder(Theme theme) {
    const Theme other = theme == Theme::Dark ? Theme::Light : Theme::Dark;
    // The other theme's empty colour matters when the theme was changed between saving and
    // loading: left out, each cleared cell of the old theme would come back filled.
    return {{kBoardEmpty, themeEmpty(theme), themeEmpty(other)}, kSpriteCount};
}

// '#' for a filled cell, '.' for an empty one, one line per row.
std::string boardPicture(const SavedGameDocument& document, const StoredCellRules& rules) {
    std::string picture;
    for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 11; ++col) {
            picture += readCell(document, row, col, rules).isFilled ? '#' : '.';
        }
        picture += '\n';
    }
    return picture;
}

TEST(SavedGameCellTest, EmptyCellsWrittenUnderOneThemeReadBackEmptyUnderTheOther) {
    struct Case {
        Theme written;
        Theme read;
        const char* label;
    };
    for (const Case& c : {Case{Theme::Dark, Theme::Light, "dark to light"},
                          Case{Theme::Light, Theme::Dark, "light to dark"},
                          Case{Theme::Light, Theme::Light, "light to light"}}) {
        SCOPED_TRACE(c.label);
        // A fresh board, a piece on row 0, row 5 filled and cleared, all in the writing theme;
        // the new-game rebuild writes the board's own colour, as cell (10, 10) stands for.
        SavedGameDocument document;
        for (int row = 0; row < 11; ++row) {
            for (int col = 0; col < 11; ++col) {
                document.createBlockElement(row, col, themeEmpty(c.written), kEmptySprite);
            }
        }
        for (int col = 3; col < 6; ++col) {
            document.createBlockElement(0, col, kRed, kRedSprite);
        }
        for (int col = 0; col < 11; ++col) {
            document.createBlockElement(5, col, kGreen, kGreenSprite);
            // Writing a cell again must replace its earlier entry. If the green one stayed in
            // force, row 5 would come back filled.
            document.createBlockElement(5, col, themeEmpty(c.written), kEmptySprite);
        }
        document.createBlockElement(10, 10, kBoardEmpty, kEmptySprite);

        // Going through text brings the rounding of written colours into play, which a document
        // kept in memory would not show.
        std::optional<SavedGameDocument> stored = SavedGameDocument::parse(document.toText());
        ASSERT_TRUE(stored);
        std::string expected;
        for (int row = 0; row < 11; ++row) {
            // Only the piece in columns 3 to 5 of row 0 may survive; the cleared row 5 and the
            // rebuilt cell (10, 10) must look like the rest.
            expected += row == 0 ? "...###.....\n" : "...........\n";
        }
        EXPECT_EQ(boardPicture(*stored, rulesUnder(c.read)), expected);
    }
}

TEST(SavedGameCellTest, CellRuleTable) {
    struct Case {
        const char* label;
        Rgba written;
        int spriteNumber;
        bool filled;
        std::optional<int> sprite;
    };
    // The two colours enclose the tolerance: a difference of 0.000001 still counts as empty, one
    // of 0.0001 already as filled.
    const Rgba nearEmpty{kBoardEmpty.r + 1e-6f, kBoardEmpty.g - 1e-6f, kBoardEmpty.b, 1};
    const Rgba offEmpty{kBoardEmpty.r + 1e-4f, kBoardEmpty.g, kBoardEmpty.b, 1};
    // Colour and sprite do not influence each other. The empty colour keeps a cell unfilled even
    // with a piece sprite, and an unknown sprite leaves it filled. With three sprites, number 3 is
    // already past the end and reads as none, as 99 does.
    const Case cases[] = {
        {"empty colour with a piece sprite", kBoardEmpty, kRedSprite, false, kRedSprite},
        {"within the tolerance of the empty colour", nearEmpty, kRedSprite, false, kRedSprite},
        {"just outside the tolerance", offEmpty, kRedSprite, true, kRedSprite},
        {"piece colour and sprite", kGreen, kGreenSprite, true, kGreenSprite},
        {"unknown sprite (99)", kGreen, 99, true, std::nullopt},
        {"sprite number past the list", kGreen, kSpriteCount, true, std::nullopt},
    };
    const StoredCellRules rules = rulesUnder(Theme::Dark);
    for (const Case& c : cases) {
        SavedGameDocument document;
        document.createBlockElement(4, 6, c.written, c.spriteNumber);
        const StoredCell cell = readCell(document, 4, 6, rules);
        EXPECT_TRUE(cell.stored) << c.label;
        EXPECT_EQ(cell.isFilled, c.filled) << c.label;
        EXPECT_EQ(cell.sprite, c.sprite) << c.label;
        EXPECT_EQ(cell.color.a, 1.0f) << c.label;
        EXPECT_EQ(cell.bombCountdown, std::nullopt) << c.label;
    }
}

TEST(SavedGameCellTest, UnknownSpriteIsWrittenAs99AndReadAsNoSprite) {
    const std::vector<std::string> blockSprite{"cell_empty", "cell_red", "cell_green"};
    SavedGameDocument document;
    // This overload takes a sprite name and looks up its position in the list: cell_red is written
    // as 1, while cell_violet is not in the list.
    document.createBlockElement(2, 2, kRed, "cell_violet", blockSprite);
    document.createBlockElement(2, 3, kRed, "cell_red", blockSprite);
    const StoredCell unknown = readCell(document, 2, 2, rulesUnder(Theme::Light));
    EXPECT_TRUE(unknown.isFilled);
    EXPECT_EQ(unknown.sprite, std::nullopt);
    EXPECT_EQ(readCell(document, 2, 3, rulesUnder(Theme::Light)).sprite, 1);
    // 99 stays "no sprite" even when the list is long enough to have a position 99.
    const StoredCellRules longList{{kBoardEmpty}, 120};
    EXPECT_EQ(readCell(document, 2, 2, longList).sprite, std::nullopt);
}

TEST(SavedGameCellTest, TranslucentEmptyColourStillMatchesItsOpaqueStoredForm) {
    // The document keeps no alpha, so an empty colour with alpha below 1 must still match.
    const Rgba translucent{0.9f, 0.9f, 0.95f, 0.35f};
    SavedGameDocument document;
    document.createBlockElement(0, 0, translucent, kEmptySprite);
    std::optional<SavedGameDocument> stored = SavedGameDocument::parse(document.toText());
    ASSERT_TRUE(stored);
    // Comparing alpha as well would set the stored cell's 1 against 0.35 and report the cell as
    // filled.
    EXPECT_FALSE(readCell(*stored, 0, 0, StoredCellRules{{translucent}, kSpriteCount}).isFilled);
}

TEST(SavedGameCellTest, BombsComeBackOnlyWithTheirCell) {
    SavedGameDocument document;
    document.createBlockElement(3, 7, kRed, kRedSprite);
    document.createBlockElement(3, 8, kBoardEmpty, kEmptySprite);
    // The arguments are row, column and countdown.
    document.createBombElement(3, 7, 8);
    document.createBombElement(3, 8, 6);
    document.createBombElement(9, 9, 7);  // no block element for this cell
    const StoredCellRules rules = rulesUnder(Theme::Dark);

    const StoredCell filled = readCell(document, 3, 7, rules);
    EXPECT_TRUE(filled.isFilled);
    EXPECT_EQ(filled.bombCountdown, 8);
    // A bomb counts whether or not the colour says the cell is filled.
    EXPECT_EQ(readCell(document, 3, 8, rules).bombCountdown, 6);
    // The bomb with countdown 7 is in the document, but without a block element the cell is not
    // stored and the bomb is ignored.
    const StoredCell missing = readCell(document, 9, 9, rules);
    EXPECT_FALSE(missing.stored);
    EXPECT_FALSE(missing.isFilled);
    EXPECT_EQ(missing.bombCountdown, std::nullopt);
}

TEST(SavedGameCellTest, UnreadableCellIsEmptyAndLogged) {
    // Three kinds of damage: cell (1, 1) has no colour, (1, 2) has a green value that is not a
    // number, and (1, 3) has no sprite and a bomb with a negative countdown.
    std::optional<SavedGameDocument> document = SavedGameDocument::parse(
        "<resources><block row=\"1\" col=\"1\"><sprite sn=\"1\"/></block>"
        "<block row=\"1\" col=\"2\"><color r=\"1\" g=\"x\" b=\"0\"/><sprite sn=\"1\"/></block>"
        "<block row=\"1\" col=\"3\"><color r=\"1\" g=\"0\" b=\"0\"/></block>"
        "<bomb row=\"1\" col=\"3\" number=\"-4\"/></resources>");
    ASSERT_TRUE(document);
    const StoredCellRules rules = rulesUnder(Theme::Dark);
    // The messages are expected, so they are kept off stderr while still reaching the journal. The
    // echo is switched off after the assertion above, which could otherwise leave the test early
    // with the global setting still off.
    platform::setLogEchoToStderr(false);
    // The journal is shared by the whole process. Clearing it right before the reads means that
    // only their messages are counted below.
    platform::journal().clear();
    EXPECT_FALSE(readCell(*document, 1, 1, rules).isFilled);
    EXPECT_FALSE(readCell(*document, 1, 2, rules).isFilled);
    // A missing sprite is tolerated: the colour still makes the cell filled. The one message for
    // this cell is about its bomb.
    const StoredCell noSprite = readCell(*document, 1, 3, rules);
    platform::setLogEchoToStderr(true);
    EXPECT_TRUE(noSprite.isFilled);
    EXPECT_EQ(noSprite.sprite, std::nullopt);
    EXPECT_EQ(noSprite.bombCountdown, std::nullopt);

    std::vector<std::string> messages;
    for (const auto& entry : platform::journal().entries()) {
        messages.push_back(entry.value("message", ""));
    }
    // The messages arrive in the order of the three reads above, so changing that order breaks the
    // checks by index. The count has to be right before indexing.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("row 1 col 1"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("row 1 col 2"), std::string::npos) << messages[1];
    EXPECT_NE(messages[2].find("bomb at row 1 col 3"), std::string::npos) << messages[2];
}

}  // namespace
}  // namespace Norvane::Kestrune
