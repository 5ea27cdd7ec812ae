/*
 * Checks the text commands the scene tests are built on, and how the game behaves when it is
 * driven through them. Bad lines must come back as error replies without moving the clock, clicks
 * must respect dialogs lying on top, and screenshots must fit the window asked for. The last two
 * tests cover storing the game on quit and a play screen whose layout file cannot be parsed.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;

class DriverCommands : public testing_support::GameFixture {
  protected:
    // The reply is searched as plain text for the quoted key, so a reply that merely mentions the
    // word error does not count.
    bool failed(const std::string& line) {
        return run(line).find("\"error\"") != std::string::npos;
    }
};

TEST_F(DriverCommands, BadInputIsAnErrorLineNotTheEndOfTheRun) {
    // Covers bytes that are not valid UTF-8, counts that are too large or negative, a missing
    // argument, an unknown command, and sizes that are incomplete or out of range.
    const char* bad[] = {"tap \xff\xfe",
                         "\xff\xfe",
                         "frames 1e10",
                         "wait 1e10",
                         "frames -1",
                         "press 1",
                         "nosuch",
                         "screenshot x.png 10x10",
                         "screenshot x.png 540x",
                         "screenshot x.png 9000x960"};
    for (const char* line : bad) EXPECT_TRUE(failed(line)) << line;
    EXPECT_EQ(state()["frame"], 1);  // none of them moved the clock
    ok("frames 2");
    // Two frames after frame 1 give 3, so the driver still works after the errors.
    EXPECT_EQ(state()["frame"], 3);
}

TEST_F(DriverCommands, ScreenshotAtAWindowSizeLetterboxesTheScreen) {
    const std::string file = (temp_->path / "wide.png").string();
    ok("screenshot " + file + " 800x900");
    // A wider window than the portrait screen: black bars left and right, the screen between.
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 900);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    auto at = [&](int x, int y) {
        // The pitch is in bytes and may exceed the width, so it is divided by 4 to step in pixels.
        // The mask drops alpha, which makes opaque black equal to 0.
        return static_cast<const uint32_t*>(rgb->pixels)[y * rgb->pitch / 4 + x] & 0xFFFFFF;
    };
    // Samples 5 pixels in from either edge, since 794 is 799 - 5, and then the middle of the
    // window.
    EXPECT_EQ(at(5, 450), 0u);
    EXPECT_EQ(at(794, 450), 0u);
    EXPECT_NE(at(400, 450), 0u);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
}

TEST_F(DriverCommands, ClickRefusesAButtonCoveredByADialog) {
    ok("wait 0.3");  // input opens once the start-up check has run
    // Opens the quit confirmation over the main menu, which covers the play button.
    ok("key escape");
    ok("wait 1");
    EXPECT_TRUE(failed("click OnPlayClassicButtonPressed"));
    EXPECT_EQ(state()["stack"], json::array({"MainScreen", "Quit-Confirm-Game"}));
}

TEST_F(DriverCommands, QuitLosesFocusFirstSoTheGameIsStored) {
    skipIntroductions();
    ok("wait 0.3");
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    ok("drag 0 4 4");
    ok("wait 1.5");
    // A score above zero shows that the move was counted before the stored game is deleted.
    ASSERT_GT(state()["play"]["score"].get<int>(), 0);
    // The settled move stored the game already; only the focus loss can store it again.
    platform::Engine::get().prefs().deleteKey("GameData");
    ok("quit");
    EXPECT_NE(query("prefs").value("GameData", ""), "");
}

TEST_F(DriverCommands, AMalformedPlayScreenLeavesTheMenuInPlace) {
    // The running engine goes down first, since the next one is booted from another data folder.
    shutdown();
    testing_support::TempDir data;
    // Works on a copy, so the shared data folder keeps its intact GamePlay.json.
    std::filesystem::copy(testing_support::dataDir(), data.path,
                          std::filesystem::copy_options::recursive);
    {
        // Neither the array nor the object is closed, so parsing has to fail. The temporary stream
        // is closed at the end of the statement, which puts the text on disk before the boot.
        std::ofstream(data.path / "UIScreens/GamePlay.json")
            << "{\"name\": \"GamePlay\", \"children\": [";
    }
    platform::Options o;
    o.dataDir = data.path;
    boot(o);
    skipIntroductions();
    ok("wait 0.3");
    ok("click OnPlayClassicButtonPressed");
    EXPECT_EQ(state()["stack"], json::array({"MainScreen"}));
    ok("wait 0.6");
    ok("key escape");  // the back key still works
    EXPECT_EQ(state()["stack"], json::array({"MainScreen", "Quit-Confirm-Game"}));
    // Ends the engine while its data folder still exists, as `data` goes out of scope right after
    // this.
    shutdown();
}

}  // namespace
