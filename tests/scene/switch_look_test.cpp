/*
 * Checks that a settings switch shows its state by colour alone. For both stored theme values the
 * test boots the game, opens the menu, gathers the toggle buttons under the settings node, then
 * puts each active one in both positions and compares its track image's colours.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "appearance/toggle_button.h"
#include "navigation/settings_content.h"
#include "platform/core/prefs_store.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "support/game_fixture.h"

namespace {

using Norvane::Kestrune::SettingsContent;
using Norvane::Kestrune::ToggleButton;

class SwitchLook : public testing_support::GameFixture {
  protected:
    // Every switch of both settings panels.
    std::vector<ToggleButton*> switches() {
        std::vector<ToggleButton*> out;
        // Depth-first walk with its own stack; inactive nodes are visited too, so callers filter
        // them.
        std::vector<platform::Node*> todo{&SettingsContent::instance->node()};
        while (!todo.empty()) {
            platform::Node* n = todo.back();
            todo.pop_back();
            for (auto& c : n->components())
                if (auto* s = dynamic_cast<ToggleButton*>(c.get())) out.push_back(s);
            for (auto& child : n->children()) todo.push_back(child.get());
        }
        return out;
    }
    static float distance(const platform::Color& a, const platform::Color& b) {
        // Alpha is ignored. Red (1, 0, 0) against (0.8, 0.2, 0) gives 0.4, below the test's 0.5
        // limit.
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    }
};

TEST_F(SwitchLook, EverySwitchReadsOnOrOffAtAGlanceInBothThemes) {
    for (int light = 0; light < 2; ++light) {
        // Set before boot(), which starts a new engine on the same prefs file. Value 1 is the pass
        // labelled light.
        engine_->prefs().setInt("isDarkTheme", light);
        boot();
        ok("wait 0.5");
        ok("click OnMenuButtonPressed");  // the panel's switches start when it first shows
        ok("wait 1.2");
        // Collected again in each pass, because boot() destroys the nodes that earlier pointers
        // refer to.
        const auto all = switches();
        ASSERT_GE(all.size(), 3u);
        for (ToggleButton* s : all) {
            if (!s->node().activeInHierarchy()) continue;
            auto* track = s->node().getComponent<platform::Image>();
            ASSERT_NE(track, nullptr) << s->node().path();
            s->placeKnob(true);
            ok("frames 1");
            const platform::Color on = track->color;
            s->placeKnob(false);
            ok("frames 1");
            const platform::Color off = track->color;
            EXPECT_GT(distance(on, off), 0.5f)
                << s->node().path() << (light ? " (light)" : " (dark)");
        }
    }
}

}  // namespace
