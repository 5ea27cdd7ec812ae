/*
 * Places one piece in a classic game, sets the trash count to 5 by hand, then loses focus, quits
 * and boots again; the game must return on the play screen with that 5.
 */
#include <gtest/gtest.h>

#include "play/extra_manager.h"
#include "support/game_fixture.h"

namespace {

using ResumeTrashCount = testing_support::GameFixture;

TEST_F(ResumeTrashCount, TheStoredTrashCountComesBackWithTheGame) {
    skipIntroductions();
    ok("wait 0.3");
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    ok("drag 0 4 4");
    ok("wait 1.5");
    ASSERT_TRUE(Norvane::Kestrune::ExtraManager::instance);
    Norvane::Kestrune::ExtraManager::instance->trashNum = 5;
    ok("focus lost");
    ok("quit");
    boot();  // the next start on the same prefs
    ok("wait 1");
    auto s = state();
    ASSERT_EQ(s["stack"], nlohmann::json::array({"GamePlay"}));
    EXPECT_EQ(s["play"]["trash"], 5);
}

}  // namespace
