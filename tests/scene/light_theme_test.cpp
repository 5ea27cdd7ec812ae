// In the light theme no screen or notice may show a picture or a tint of the dark palette: a
// dark panel on a light screen is what a theme not carried through looks like.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "navigation/game_controller.h"
#include "platform/resources/data_fields.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/overlay_lane.h"
#include "platform/ui/toast.h"
#include "unit/play/play_fixture.h"

namespace {

using nlohmann::json;
using Norvane::Kestrune::GameController;
using platform::Node;

// The dark half of every pair of theme pictures ("x_dark" beside "x_light", or "x" beside
// "x_light"), and the colours those dark pictures are painted in.
struct DarkPalette {
    std::set<std::string> sprites;
    std::vector<platform::Color> colors;
};

DarkPalette darkPalette() {
    DarkPalette p;
    const json sprites = testing_support::readDataJson("sprites.json");
    const std::string dark = "_dark", light = "_light";
    for (const auto& [name, recipe] : sprites.items()) {
        std::string twin;
        if (name.size() > dark.size() && name.ends_with(dark))
            twin = name.substr(0, name.size() - dark.size()) + light;
        else
            twin = name + light;
        if (!sprites.contains(twin)) continue;
        // A see-through wash (a white at 5 %) is no panel colour, and a neutral picture that
        // is tinted per theme is not dark itself.
        std::vector<platform::Color> fills;
        for (const char* key : {"top", "bottom", "color"}) {
            platform::Color c;
            if (recipe.contains(key) && platform::parseColorValue(recipe[key], c) && c.a > 0.9f)
                fills.push_back(c);
        }
        if (fills.empty() || 0.3f * fills[0].r + 0.59f * fills[0].g + 0.11f * fills[0].b > 0.4f)
            continue;
        p.sprites.insert(name);
        p.colors.insert(p.colors.end(), fills.begin(), fills.end());
    }
    return p;
}

bool sameRgb(const platform::Color& a, const platform::Color& b) {
    auto near = [](float x, float y) { return std::abs(x - y) < 3.f / 255.f; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b);
}

class LightTheme : public play_testing::PlayFixture {
  protected:
    LightTheme() { autoBoot_ = false; }

    void bootLight() {
        std::ofstream(prefsFile()) << R"({"isDarkTheme": 1, "Classic_playedBefore": 1,
                                          "Timer_playedBefore": 1, "Bomb_playedbefore": 1})";
        boot();
        ok("wait 0.5");
        ASSERT_EQ(state()["theme"], "light");
    }

    // Every shown picture of the canvas that belongs to the dark palette, by path.
    std::vector<std::string> darkParts(const DarkPalette& palette) {
        std::vector<std::string> found;
        Node* canvas = GameController::instance->UICanvas.get();
        canvas->visit([&](Node& n) {
            if (!n.activeInHierarchy()) return;
            auto* image = n.getComponent<platform::Image>();
            if (!image || !image->enabled() || image->color.a <= 0.f) return;
            if (palette.sprites.count(image->sprite))
                found.push_back(n.path() + " shows " + image->sprite);
            for (const platform::Color& c : palette.colors)
                if (sameRgb(image->color, c) && image->color.a > 0.5f) {
                    found.push_back(n.path() + " is tinted in a dark panel colour");
                    break;
                }
        });
        return found;
    }
};

TEST_F(LightTheme, EveryScreenAndNoticeDrawsFromTheLightPalette) {
    const DarkPalette palette = darkPalette();
    ASSERT_GE(palette.sprites.size(), 8u) << "the dark pictures with a light twin";

    struct Step {
        const char* where;
        std::vector<std::string> lines;  // driver lines from the main menu
        const char* screen = "";         // or a screen spawned over the menu
    };
    const std::vector<Step> steps = {
        {"the main menu", {}},
        {"the settings panel", {"click OnMenuButtonPressed", "wait 0.6"}},
        {"the language popup",
         {"click OnMenuButtonPressed", "wait 0.6", "click OnLanguageButtonPressed", "wait 0.6"}},
        {"the leaderboard",
         {"click OnMenuButtonPressed", "wait 0.6", "click OnLeaderBoardButtonPressed", "wait 0.6"}},
        {"the statistics", {}, "Statistics"},
        {"the achievements",
         {"click OnMenuButtonPressed", "wait 0.6", "click OnAchievementsButtonPressed",
          "wait 0.6"}},
        {"the about page",
         {"click OnMenuButtonPressed", "wait 0.6", "click OnAboutButtonPressed", "wait 0.6"}},
        {"the quit question", {"key escape", "wait 0.6"}},
        {"the play screen", {"click OnPlayClassicButtonPressed", "wait 0.8"}},
        {"the game's quit question",
         {"click OnPlayClassicButtonPressed", "wait 0.8", "key escape", "wait 0.6"}},
        {"the tutorial", {}, "GamePlay_help"},
        {"the classic introduction", {}, "Classic_HelpIntro_2"},
        {"the tutorial's end", {}, "Classic_HelpIntro_3"},
        {"the timer introduction", {}, "timerModeIntroScreen"},
        {"the bomb introduction", {}, "BombModeIntroScreen"},
        {"the hexa introduction", {}, "HexModeIntroScreen"},
        {"the rating question", {}, "ReviewScreen"},
        {"the common dialog", {}, "CommonDialog"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.where);
        bootLight();
        for (const std::string& line : step.lines) ok(line);
        if (*step.screen) {
            ASSERT_NE(GameController::instance->SpawnUIScreen(step.screen, true), nullptr);
            ok("wait 0.8");
        }
        for (const std::string& part : darkParts(palette)) ADD_FAILURE() << part;
    }

    // The game-over panel, with the notices of the last moves and a toast over it.
    bootLight();
    platform::Engine::get().prefs().setInt("bestscore_classic", 50);
    startGame({"Square2", "Dot", ""});
    fillPicture({"..########", "..########"});
    ok("drag 0 0 0");
    ok("wait 0.3");
    for (const std::string& part : darkParts(palette)) ADD_FAILURE() << "notices: " << part;
    ok("wait 1.5");
    fillPicture(checkerboard());
    ok("drag 1 0 0");
    ok("wait 4");
    ASSERT_FALSE(state()["gameover"].is_null());
    platform::showToast("Copied to the clipboard", "", nullptr);
    ok("wait 0.3");
    for (const std::string& part : darkParts(palette)) ADD_FAILURE() << "game over: " << part;
}

}  // namespace
