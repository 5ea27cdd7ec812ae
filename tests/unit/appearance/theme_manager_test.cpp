/*
 * Tests how the theme manager chooses its first look, stores it and announces changes, and how a
 * text handler follows them. Managers and handlers meet through an event that belongs to the
 * ThemeManager class, so a subscription has to be removed by hand. The stored number is the
 * inverse of the dark flag: 0 is dark, 1 is light.
 */
#include "appearance/theme_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "appearance/bool_event.h"
#include "appearance/theme_handlers.h"
#include "platform/core/prefs_store.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using Norvane::Kestrune::BoolEvent;
using Norvane::Kestrune::ThemeManager;
using Norvane::Kestrune::ThemeTextHandler;

class ThemeManagerTest : public testing_support::EngineFixture {
  protected:
    // The callback captures this fixture, so it must leave the shared event before the fixture
    // goes.
    void TearDown() override {
        ThemeManager::OnThemeChangedEvent.remove(token_);
        EngineFixture::TearDown();
    }
    // A manager built as a template would build it, with the scene's isDarkTheme.
    ThemeManager* makeManager(bool sceneDark) {
        platform::Node* n = spawn("ThemeManager");
        // The node stays inactive until the fields are read, so the manager wakes up with
        // isDarkTheme already set.
        n->setActive(false);
        auto* m = n->addComponent<ThemeManager>();
        nlohmann::json fields = {{"isDarkTheme", sceneDark}};
        m->readFields(platform::TemplateFields(fields, "test", "ThemeManager"));
        n->setActive(true);
        return m;
    }
    void listen() {
        // token_ holds one subscription only: remove the old one before calling this again, or it
        // can no longer be removed.
        token_ =
            ThemeManager::OnThemeChangedEvent.add([this](bool dark) { raised_.push_back(dark); });
    }
    std::vector<bool> raised_;
    BoolEvent::Token token_ = 0;
};

TEST_F(ThemeManagerTest, StartingLookFollowsTheStoredInverseOrTheSceneDefault) {
    struct Case {
        const char* what;
        bool sceneDark;
        int stored;  // -1 = nothing stored
        bool dark;
        std::vector<bool> raised;
    };
    // A stored value wins over the scene: a light scene with 0 stored starts dark. Only a light
    // start raises the event.
    const Case cases[] = {
        {"nothing stored, scene light", false, -1, false, {false}},
        {"nothing stored, scene dark", true, -1, true, {}},
        {"stored 0 means dark", false, 0, true, {}},
        {"stored 1 means light", true, 1, false, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine_->prefs().deleteAll();
        if (c.stored >= 0) engine_->prefs().setInt("isDarkTheme", c.stored);
        // A manager that finds another one registered removes itself, so each case begins with
        // none.
        ThemeManager::_instance.reset();
        raised_.clear();
        // Must come before makeManager, which is where the starting event is raised.
        listen();
        ThemeManager* m = makeManager(c.sceneDark);
        EXPECT_EQ(m->isDarkTheme, c.dark);
        EXPECT_EQ(raised_, c.raised);
        ThemeManager::OnThemeChangedEvent.remove(token_);
        m->node().destroy();
        // destroy() only marks the node; a frame carries the removal out before the next case.
        frames(1);
    }
}

TEST_F(ThemeManagerTest, ToggleStoresTheInverseAndRaisesEvenWithoutAChange) {
    ThemeManager* m = makeManager(false);
    // Subscribed after the manager exists, so raised_ holds just the three toggles below.
    listen();
    m->ToggleThemeStatus(true);
    EXPECT_EQ(engine_->prefs().getInt("isDarkTheme", -1), 0);
    m->ToggleThemeStatus(true);
    m->ToggleThemeStatus(false);
    EXPECT_EQ(engine_->prefs().getInt("isDarkTheme", -1), 1);
    EXPECT_EQ(raised_, (std::vector<bool>{true, true, false}));
}

TEST_F(ThemeManagerTest, ASecondManagerOnAnotherNodeRemovesItself) {
    ThemeManager* first = makeManager(true);
    ThemeManager* second = makeManager(true);
    EXPECT_EQ(ThemeManager::instance(), first);
    EXPECT_TRUE(second->node().destroyPending());
}

TEST_F(ThemeManagerTest, TextHandlerNeedsTwoColoursAndFollowsTheEventOnlyWhileEnabled) {
    ThemeManager* m = makeManager(true);
    platform::Node* n = spawn("Label");
    auto* text = n->addComponent<platform::Text>();
    // Grey marks an untouched label: neither theme colour has 0.5 in any channel.
    text->color = {0.5f, 0.5f, 0.5f, 1};
    n->setActive(false);
    auto* handler = n->addComponent<ThemeTextHandler>();
    nlohmann::json one = {{"ThemeColors", {"#FF0000"}}};
    handler->readFields(platform::TemplateFields(one, "test", "Label"));
    n->setActive(true);
    m->ToggleThemeStatus(false);
    EXPECT_FLOAT_EQ(text->color.r, 0.5f);  // one colour: untouched

    // The first colour is for dark and the second for light, so red means dark was applied and
    // blue means light was.
    nlohmann::json two = {{"ThemeColors", {"#FF0000", "#0000FF"}}};
    handler->readFields(platform::TemplateFields(two, "test", "Label"));
    m->ToggleThemeStatus(true);
    EXPECT_FLOAT_EQ(text->color.r, 1.f);
    n->setActive(false);
    m->ToggleThemeStatus(false);
    EXPECT_FLOAT_EQ(text->color.r, 1.f);  // disabled: missed
    n->setActive(true);
    EXPECT_FLOAT_EQ(text->color.b, 1.f);  // caught up when enabled again
}

TEST(BoolEventTest, ACallbackLeavingDuringARaiseDoesNotSkipTheOthers) {
    BoolEvent event;
    std::vector<int> heard;
    BoolEvent::Token first = 0;
    // The callback captures first by reference and reads it during the raise, after add() has
    // stored the token there.
    first = event.add([&](bool) {
        heard.push_back(1);
        event.remove(first);
    });
    event.add([&](bool) { heard.push_back(2); });
    event.raise(true);
    event.raise(false);
    // The first raise gives 1 and 2, the second only 2. If the removal shifted the list under the
    // running raise, the first 2 would be missing.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
    EXPECT_TRUE(event.hasSubscribers());
}

}  // namespace
