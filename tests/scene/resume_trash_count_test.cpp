#include <gtest/gtest.h>

#include "save/game_data_manager.h"
#include "support/game_fixture.h"

namespace {

using ResumeTrashCount = testing_support::GameFixture;

TEST_F(ResumeTrashCount, TheStoredTrashCountComesBackWithTheGame) {
    ok("wait 0.3");
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    ok("drag 0 4 4");
    ok("wait 1.5");
    ASSERT_TRUE(Norvane::Kestrune::GameDataManager::instance);
    Norvane::Kestrune::GameDataManager::instance->GameDoc.setTrashNum(2);
    ok("focus lost");
    ok("quit");
    boot();  // the next start on the same prefs
    ok("wait 1");
    auto s = state();
    ASSERT_EQ(s["stack"], nlohmann::json::array({"GamePlay"}));
    EXPECT_EQ(s["play"]["trash"], 2);
}

}  // namespace
