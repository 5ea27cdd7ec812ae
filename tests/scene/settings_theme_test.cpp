/*
 * Runs the real game by text commands, switches it from dark to light, and reads sprite names,
 * title colour and knob position back from the scene tree. Both the open menus and the stored
 * preference are compared. A second boot() on the same prefs then shows that the choice survives a
 * restart and also reaches a dialog spawned after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace {

class SettingsTheme : public testing_support::GameFixture {
  protected:
    platform::Node* node(const std::string& path) {
        platform::Node* canvas = platform::Engine::get().scene().root().find("Canvas");
        platform::Node* n = canvas ? canvas->find(path) : nullptr;
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    std::string sprite(const std::string& path) {
        // node() records a failure for a missing path but does not stop the test, so the null is
        // handled here. A missing node or image gives an empty name, which fails the caller's
        // comparison too.
        platform::Node* n = node(path);
        auto* img = n ? n->getComponent<platform::Image>() : nullptr;
        return img ? img->sprite : "";
    }
    void openMenu() {
        ok("wait 0.3");
        ok("click OnMenuButtonPressed");
        ok("wait 1.0");
    }
    const std::string content_ = "SettingsContent/Settings-Screen-Main/Content";
};

TEST_F(SettingsTheme, SwitchingToLightRepaintsTheMenusAndIsKeptForTheNextStart) {
    openMenu();
    EXPECT_EQ(state()["theme"], "dark");
    EXPECT_EQ(sprite("MainScreen/Background"), "bg_dark");
    EXPECT_GT(node(content_ + "/Theme/Switch/Knob")->localPosition().x, 0.f);  // on = dark

    ok("tap " + content_ + "/Theme/Switch");
    EXPECT_EQ(state()["theme"], "light");
    // The key holds 1 once the theme is light, the reverse of what its name suggests.
    EXPECT_EQ(query("prefs")["isDarkTheme"], 1);
    EXPECT_EQ(sprite("MainScreen/Background"), "bg_light");
    EXPECT_EQ(sprite(content_), "panel_light");
    auto* title = node("MainScreen/Title")->getComponent<platform::Text>();
    EXPECT_LT(title->color.r, 0.5f);  // dark ink on the light background

    boot();  // the next start comes up light, and so do the dialogs spawned later
    ok("wait 0.3");
    EXPECT_EQ(state()["theme"], "light");
    EXPECT_EQ(sprite("MainScreen/Background"), "bg_light");
    ok("key escape");
    EXPECT_EQ(sprite("Quit-Confirm-Game/Panel"), "panel_light");
    ok("wait 0.6");
    ok("click OnCloseButtonPressed");
    ok("wait 1.0");
    ok("click OnMenuButtonPressed");
    ok("wait 0.5");
    // Left of centre is light, just as right of centre was dark before the switch.
    EXPECT_LT(node(content_ + "/Theme/Switch/Knob")->localPosition().x, 0.f);
}

}  // namespace
