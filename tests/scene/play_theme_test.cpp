/*
 * Checks that the play screen takes its board, cell and background sprites from the stored theme:
 * dark with no preference written, light after a restart with one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "support/game_fixture.h"

namespace {

class PlayTheme : public testing_support::GameFixture {
  protected:
    // Returns a marker holding the path when the node or its image is missing, so a wrong path
    // shows up in the failure text instead of crashing the test.
    std::string spriteAt(const std::string& path) {
        platform::Node* n = platform::Engine::get().scene().root().find(path);
        auto* image = n ? n->getComponent<platform::Image>() : nullptr;
        return image ? image->sprite : "<missing " + path + ">";
    }
};

TEST_F(PlayTheme, ThePlayScreenFollowsTheStoredTheme) {
    const std::string board = "Canvas/GamePlay/GamePlay-Content/BoardFrame";
    const std::string slot = "Canvas/GamePlay/GamePlay-Content/BoardSlots/Slot_4_4";
    skipIntroductions();
    ok("wait 0.3");
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    EXPECT_EQ(spriteAt(board), "board_panel_dark");
    EXPECT_EQ(spriteAt(slot), "cell_empty_dark");

    // The file is written between shutdown and boot, so the new run reads it at its start.
    shutdown();
    { std::ofstream(prefsFile()) << R"({"isDarkTheme": 1})"; }  // stored inverted: 1 is light
    boot();
    skipIntroductions();
    ok("wait 0.3");
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    EXPECT_EQ(state()["theme"], "light");
    EXPECT_EQ(spriteAt(board), "board_panel_light");
    EXPECT_EQ(spriteAt(slot), "cell_empty_light");
    EXPECT_EQ(spriteAt("Canvas/GamePlay/Background"), "bg_light");
}

}  // namespace
