/*
 * Checks the XML document of a saved game: its layout in a new game, what a placement changes in
 * it, when it reaches the preferences, and how its cells read back. The live document is fetched
 * as text and parsed anew, so the checks cover the stored form and not the objects in memory.
 * GameDataManager also keeps two text snapshots, currentMoveData and lastMoveData, which shift by
 * one when a move settles.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "save/saved_game_document.h"
#include "save/saved_game_values.h"
#include "save/stored_cell.h"
#include "unit/play/play_fixture.h"

namespace {

using Norvane::Kestrune::SavedGameDocument;
using play_testing::CellAddress;
using play_testing::GameDataManager;
using play_testing::json;

class PlayDocument : public play_testing::PlayFixture {
  protected:
    // A text that does not parse is recorded as a failure and replaced by an empty document, so
    // the test goes on without reading an empty optional.
    SavedGameDocument liveDoc() {
        auto parsed = SavedGameDocument::parse(query("doc").get<std::string>());
        EXPECT_TRUE(parsed.has_value());
        return parsed ? std::move(*parsed) : SavedGameDocument();
    }
    // A null child reads the attribute from the node itself. pugixml gives an empty string for a
    // missing child or attribute, so a gap shows up as a failed comparison and not as a crash.
    static std::string attr(const pugi::xml_node& n, const char* child, const char* name) {
        return (child ? n.child(child) : n).attribute(name).value();
    }
};

TEST_F(PlayDocument, FreshGameHoldsTheHeaderThenOneBlockPerCellInRowOrder) {
    startGame();
    const SavedGameDocument doc = liveDoc();
    const char* headers[] = {"trashNum",         "totalScore",      "currentScore",
                             "timerValue",       "currentMode",     "suggestedObject1",
                             "suggestedObject2", "suggestedObject3"};
    // One node variable walks the siblings through the header, the deal and the cells, so the test
    // checks the order as well as the contents.
    pugi::xml_node n = doc.root().first_child();
    for (const char* h : headers) {
        ASSERT_TRUE(n) << h;
        EXPECT_STREQ(n.name(), h);
        n = n.next_sibling();
    }
    EXPECT_EQ(doc.headerText(Norvane::Kestrune::SavedGameHeader::TrashNum), "0");
    EXPECT_EQ(doc.headerText(Norvane::Kestrune::SavedGameHeader::CurrentScore), "0");
    const json tray = playState()["tray"];
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(doc.suggestedObject(k), tray[static_cast<size_t>(k - 1)]) << k;
    // After the header, the deal the tray draws from and how far it has dealt.
    ASSERT_TRUE(n);
    EXPECT_STREQ(n.name(), "deal");
    EXPECT_EQ(attr(n, nullptr, "code"), playState()["deal"]);
    // Three draws, one for each tray slot filled at the start.
    EXPECT_EQ(attr(n, nullptr, "draws"), "3");
    n = n.next_sibling();
    // Uses the formatter of the save code, because the colours are compared as text and another
    // rounding or notation would not match.
    const std::string emptyRed = Norvane::Kestrune::formatColorComponent(play().blockColor.r);
    const std::string emptySprite =
        std::to_string(play().blockSprite.size() - 1);  // the empty-cell sprite
    int cells = 0;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c, ++cells, n = n.next_sibling()) {
            // The inner loop's step moves on to the next sibling, so a missing, repeated or
            // misplaced cell makes the row and column attributes disagree from there on.
            ASSERT_TRUE(n) << r << "," << c;
            EXPECT_STREQ(n.name(), "block");
            EXPECT_EQ(attr(n, nullptr, "row"), std::to_string(r));
            EXPECT_EQ(attr(n, nullptr, "col"), std::to_string(c));
            EXPECT_EQ(attr(n, "color", "r"), emptyRed);
            EXPECT_EQ(attr(n, "sprite", "sn"), emptySprite);
        }
    EXPECT_FALSE(n) << "nothing follows the cells";
    auto snapshot = SavedGameDocument::parse(GameDataManager::instance->currentMoveData);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->suggestedObject(1), tray[0]) << "the first snapshot names the tray";
}

TEST_F(PlayDocument, APlacementRewritesItsCellsInPlaceAndTheScoreOnceTheMoveHasSettled) {
    startGame({"Square2", "Dot", "Dot"});
    // Taken before the drop, since the move shifts this text into lastMoveData.
    const std::string before = GameDataManager::instance->currentMoveData;
    ok("drag 0 4 4");  // no line to clear: the move settles in the frame of the release
    const SavedGameDocument doc = liveDoc();
    const pugi::xml_node placed = doc.findBlockElement(5, 5);
    EXPECT_EQ(attr(placed, "color", "r"), "1");
    EXPECT_NE(attr(placed, "sprite", "sn"), std::to_string(play().blockSprite.size() - 1));
    EXPECT_NE(attr(placed, "sprite", "sn"), "99") << "a piece sprite is in the cell sprite list";
    // The element before (5, 5) must still be (5, 4). Had the cell been removed and appended, its
    // neighbour would be the last one of the board.
    EXPECT_EQ(placed.previous_sibling("block"), doc.findBlockElement(5, 4)) << "rewritten in place";
    // The square covers four cells at 10 points each; the single dot in the next test gives 10.
    EXPECT_EQ(doc.currentScore(), 40);
    EXPECT_EQ(GameDataManager::instance->lastMoveData, before) << "the snapshots rotate";
    // The live document was parsed from text and is written out again here, so this also needs the
    // format to survive a round trip unchanged.
    EXPECT_EQ(GameDataManager::instance->currentMoveData, doc.toText());
    EXPECT_TRUE(playState()["undo"]);
}

TEST_F(PlayDocument, LosingFocusStoresTheGameOnlyOverThePlayScreen) {
    ok("focus lost");
    EXPECT_FALSE(query("prefs").contains("GameData")) << "main menu";
    startGame({"Dot", "Dot", "Dot"});
    ok("drag 0 2 2");
    ok("wait 0.3");
    ok("focus lost");
    json prefs = query("prefs");
    ASSERT_TRUE(prefs.contains("GameData")) << "play screen";
    auto stored = SavedGameDocument::parse(prefs["GameData"].get<std::string>());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->currentMode(), 0);
    EXPECT_EQ(stored->currentScore(), 10);
    EXPECT_EQ(stored->timerValue(), 180);
    EXPECT_EQ(prefs["lastMoveData"], GameDataManager::instance->lastMoveData);

    // Without this the value stored earlier would still be there, and the last check would pass
    // even if nothing were written.
    platform::Engine::get().prefs().deleteKey("GameData");
    ok("key escape");  // the quit confirmation over the play screen
    ok("focus lost");
    EXPECT_TRUE(query("prefs").contains("GameData")) << "quit confirmation over the play screen";
}

TEST_F(PlayDocument, EmptyCellsWrittenUnderEitherThemeReadBackEmpty) {
    startGame({"Dot", "Dot", "Dot"});
    // The theme has to change before the drop, because it is the clearing of row 9 that writes the
    // empty colour into the cells.
    play().OnThemeChangedEvent(false);  // the light look: cleared cells take its empty colour
    std::vector<CellAddress> row;
    for (int c = 1; c < 10; ++c) row.push_back({9, c});
    fill(row);
    ok("drag 0 9 0");
    ok("wait 1");
    ASSERT_EQ(boardRow(9), ".......... ");
    const SavedGameDocument doc = liveDoc();
    const auto rules = board().storedCellRules();
    // Rules that list one empty colour alone. The same saved cell (9, 4) is read with both sets,
    // which shows that the board's own rules must know the empty colours of both themes.
    const auto onlyBoard =
        Norvane::Kestrune::StoredCellRules{{GameDataManager::toRgba(board().blockColor)}, 11};
    EXPECT_FALSE(Norvane::Kestrune::readCell(doc, 9, 4, rules).isFilled);
    EXPECT_TRUE(Norvane::Kestrune::readCell(doc, 9, 4, onlyBoard).isFilled)
        << "a reader that knew only the board's own colour would see a filled cell";
}

}  // namespace
