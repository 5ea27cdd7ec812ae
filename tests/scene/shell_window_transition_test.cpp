/*
 * Builds a small dialog from json, with a dimmed backdrop and a panel, and steps its opening and
 * closing frame by frame at 60 frames a second. ExtentionMethods starts both movements and reports
 * whether the node has a WindowTransition to carry them out. Panel position, backdrop alpha and
 * the node's lifetime are compared at fixed frames, so these tests depend on the exact durations.
 */
#include <gtest/gtest.h>

#include "navigation/extention_methods.h"
#include "navigation/window_transition.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/templates/template_loader.h"
#include "platform/ui/image.h"
#include "shell/game_boot.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;
using Norvane::Kestrune::ExtentionMethods;
using Norvane::Kestrune::WindowTransition;
using platform::Node;

class WindowTransitions : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must run before a template is built, since the loader creates WindowTransition from its
        // type name.
        Norvane::Kestrune::registerGameComponents();
        engine_->scene().root().rect().sizeDelta = {720, 1280};
    }
    // A dialog whose panel sits off-centre at x = 40, with the given transition fields.
    Node* spawnDialog(json transition) {
        transition["type"] = "WindowTransition";
        transition["BackLay"] = "Dim";
        transition["WindowContent"] = "Panel";
        json tree = {{"name", "Dialog"},
                     {"rect", {{"anchor", "stretch"}}},
                     {"components", {transition}},
                     {"children",
                      {{{"name", "Dim"},
                        {"rect", {{"anchor", "stretch"}}},
                        {"components", {{{"type", "Image"}}}}},
                       {{"name", "Panel"}, {"rect", {{"pos", {40, 0}}, {"size", {400, 300}}}}}}}};
        auto built = platform::TemplateLoader(engine_->resources()).instantiateJson(tree, "test");
        // The dialog stays inactive until OnWindowLoad() has found its transition, and only then
        // is it switched on.
        built->setActive(false);
        Node* dialog = engine_->scene().root().addChild(std::move(built));
        EXPECT_TRUE(ExtentionMethods::OnWindowLoad(*dialog));
        dialog->setActive(true);
        return dialog;
    }
    float panelX(Node* d) { return d->find("Panel")->localPosition().x; }
    float dimAlpha(Node* d) { return d->find("Dim")->getComponent<platform::Image>()->color.a; }
};

TEST_F(WindowTransitions, OpeningSlidesInWithOvershootToThePanelsOwnPlace) {
    Node* d = spawnDialog(json::object());
    // The panel starts 600 units to the left of its own place: 40 - 600 = -560.
    EXPECT_FLOAT_EQ(panelX(d), 40.f - 600.f);
    EXPECT_FLOAT_EQ(dimAlpha(d), 0.f);
    float furthest = -1e9f;
    for (int i = 0; i < 21; ++i) {  // 0.35 s
        frames(1);
        furthest = std::max(furthest, panelX(d));
    }
    EXPECT_GT(furthest, 40.f);         // the back ease went past its place...
    EXPECT_FLOAT_EQ(panelX(d), 40.f);  // ...and settled on it
    EXPECT_NEAR(dimAlpha(d), 0.7f, 1e-4);
}

TEST_F(WindowTransitions, ClosingSlidesOutFadesAndDestroysAtHalfASecond) {
    Node* d = spawnDialog(json::object());
    // Half a second, enough for the opening to finish, so closing starts from the panel at rest
    // and the backdrop at 0.7.
    frames(30);
    platform::Handle<Node> handle(d);
    EXPECT_TRUE(ExtentionMethods::OnWindowRemove(*d));
    frames(21);  // 0.35 s: the backdrop is clear, the panel still leaving
    EXPECT_NEAR(dimAlpha(d), 0.f, 1e-4);
    EXPECT_TRUE(handle);
    frames(8);
    EXPECT_TRUE(handle);
    // This is frame 21 + 8 + 1 = 30, which is 0.5 s. The node still existed at frame 29, so the
    // end is pinned to a single frame.
    frames(1);  // 0.5 s
    EXPECT_FALSE(handle);
}

TEST_F(WindowTransitions, FlagsChooseWhatMoves) {
    Node* d = spawnDialog({{"doAnimateOnLoad", false}, {"doAnimateOnDestroy", false}});
    EXPECT_FLOAT_EQ(panelX(d), 40.f);
    frames(30);
    platform::Handle<Node> handle(d);
    ExtentionMethods::OnWindowRemove(*d);
    frames(10);
    EXPECT_FLOAT_EQ(panelX(d), 40.f);  // the panel stays while the backdrop fades
    EXPECT_LT(dimAlpha(d), 0.7f);
    // Again 30 frames after the removal began: the node goes at half a second even though its
    // panel never moved.
    frames(20);
    EXPECT_FALSE(handle);

    // With all four flags off nothing is left to animate, so the removal has nothing to wait for.
    Node* still = spawnDialog({{"doAnimateOnLoad", false},
                               {"doAnimateOnDestroy", false},
                               {"doFadeInBackLayOnLoad", false},
                               {"doFadeOutBacklayOnDestroy", false}});
    platform::Handle<Node> stillHandle(still);
    ExtentionMethods::OnWindowRemove(*still);
    frames(1);  // destroyed right away (at the end of this frame)
    EXPECT_FALSE(stillHandle);
}

TEST_F(WindowTransitions, NodesWithoutTheComponentAreLeftToTheCaller) {
    Node* plain = spawn("plain");
    EXPECT_FALSE(ExtentionMethods::OnWindowLoad(*plain));
    EXPECT_FALSE(ExtentionMethods::OnWindowRemove(*plain));
    // Longer than the 30 frames a closing dialog lives, so a delayed removal would have shown by
    // now. A false result leaves the destroying to the caller.
    frames(40);
    EXPECT_FALSE(plain->destroyPending());
}

}  // namespace
