/*
 * Plays short games through text commands and checks how the three-slot tray is refilled, saved
 * and restored. A test starts a game with chosen piece names, drops pieces with "drag" commands,
 * then compares the tray the play state reports with the one held in the saved document, which
 * must agree after a drop. Fresh pieces are not known in advance, so their names are only looked
 * up in the catalogue.
 */
#include <gtest/gtest.h>

#include <set>

#include "unit/play/play_fixture.h"

namespace {

using Norvane::Kestrune::UpcomingBlockFillMode;
using play_testing::BlockTrayManager;
using play_testing::GameDataManager;
using play_testing::json;

class PlayTray : public play_testing::PlayFixture {
  protected:
    float trayX() { return BlockTrayManager::instance->blockContainer->localPosition().x; }
    // The document counts its slots from 1 and the play state from 0, so tray slot 0 is
    // suggestedObject(1).
    json docTray() {
        auto& doc = GameDataManager::instance->GameDoc;
        return json::array(
            {doc.suggestedObject(1), doc.suggestedObject(2), doc.suggestedObject(3)});
    }
    std::set<std::string> catalogueNames() {
        std::set<std::string> names;
        const json catalogue = query("catalogue");
        for (auto& p : catalogue["pieces"]) names.insert(p["name"].get<std::string>());
        return names;
    }
};

TEST_F(PlayTray, AllEmptyRefillsOnlyOnceTheLastPieceIsUsed) {
    startGame({"Dot", "Dot", "Dot"});
    ok("drag 0 0 0");
    EXPECT_EQ(playState()["tray"], json::array({"", "Dot", "Dot"}));
    EXPECT_EQ(docTray(), json::array({"", "Dot", "Dot"}));
    ok("drag 1 0 2");
    EXPECT_EQ(playState()["tray"], json::array({"", "", "Dot"}));
    ok("drag 2 0 4");
    const json tray = playState()["tray"];
    for (auto& name : tray) EXPECT_TRUE(catalogueNames().count(name.get<std::string>())) << name;
    EXPECT_EQ(docTray(), tray) << "the saved game names the new pieces";
    // Read before any wait, while the tray is still off to the right; 0.6 seconds later it must be
    // back within half a unit of 0.
    EXPECT_GT(trayX(), 5.f) << "the whole tray slides in";
    ok("wait 0.6");
    EXPECT_NEAR(trayX(), 0.f, 0.5f);
}

TEST_F(PlayTray, AnyUseClosesUpToTheLeftAndRefillsTheLastSlot) {
    startGame({"Dot", "Line2H", "Line3H"});
    play().upcomingBlockFillMode = UpcomingBlockFillMode::AddNewOnAnyUse;
    ok("drag 0 0 0");
    json tray = playState()["tray"];
    EXPECT_EQ(tray[0], "Line2H");
    EXPECT_EQ(tray[1], "Line3H");
    EXPECT_TRUE(catalogueNames().count(tray[2].get<std::string>()));
    EXPECT_EQ(docTray(), tray);
    ok("wait 0.6");
    // Slot 2 has nothing to its right, so no piece moves up and only this slot is drawn again.
    ok("drag 2 5 5");
    json after = playState()["tray"];
    EXPECT_EQ(after[0], "Line2H") << "only slot 2 changes when its own piece is used";
    EXPECT_EQ(after[1], "Line3H");
    EXPECT_NE(after[2], "");
}

TEST_F(PlayTray, StoredNamesRestoreTheirSlotsAndUnknownOnesLeaveThemEmpty) {
    struct Case {
        std::vector<std::string> stored;
        json tray;  // null: three fresh draws
    };
    // A "(Clone)" ending is ignored, but case counts: "line3h" is unknown. One known name is
    // enough to keep the other slots empty; three fresh pieces come only when no name is known.
    const Case cases[] = {
        {{"Line3H", "NoSuchPiece", ""}, json::array({"Line3H", "", ""})},
        {{"Square2(Clone)", "Dot", "line3h"}, json::array({"Square2", "Dot", ""})},
        {{"Nope", "Nada", "Zip"}, nullptr},
    };
    for (const Case& c : cases) {
        startGame(c.stored);
        const json tray = playState()["tray"];
        if (c.tray.is_null()) {
            for (auto& name : tray)
                EXPECT_TRUE(catalogueNames().count(name.get<std::string>())) << name;
        } else {
            EXPECT_EQ(tray, c.tray);
        }
        boot();
    }
}

}  // namespace
