// The language choice in the running game: the first start, later starts, the popup of
// language buttons and what a tap on one changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/lumo_localization.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/gfx/raster.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/time/clock.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;

constexpr const char* kPopup = "TranslationManager/Popup";
constexpr const char* kList = "TranslationManager/Popup/Panel/List";

class LanguagePicker : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        autoBoot_ = false;
        GameFixture::SetUp();
    }
    void bootWith(const std::string& deviceLanguage, const std::string& stored = "") {
        if (!stored.empty()) {
            platform::PrefsStore prefs(prefsFile());
            prefs.setString("userlanguage", stored);
            prefs.flush();
        }
        platform::Options options;
        options.language = deviceLanguage;
        boot(options);
    }
    std::string text(const std::string& path) {
        for (const json& t : query("texts"))
            if (t.value("path", "") == path) return t.value("text", "");
        return "<not shown>";
    }
    json prefs() { return query("prefs"); }
    platform::Node* canvasNode(const std::string& path) {
        return platform::findCanvas()->find(path);
    }
    void openPopup() {
        // Input opens once the start-up check has run.
        if (platform::Engine::get().clock().gameTimeSec() < 0.25) ok("wait 0.25");
        ok("click BtnTrans");
        ok("wait 0.1");
    }
};

TEST_F(LanguagePicker, FirstStartTakesTheDeviceLanguageOnlyWhenAButtonHasExactlyItsName) {
    struct Case {
        const char* device;
        const char* applied;
        const char* classic;
    };
    const std::vector<Case> cases = {
        {"Japanese", "Japanese", "クラシック"},
        {"ChineseTW", "ChineseTW", "經典"},
        {"japanese", "English", "Classic"},  // the button check does not ignore case
        {"Klingon", "English", "Classic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        std::filesystem::remove(prefsFile());
        bootWith(c.device);
        EXPECT_EQ(state()["language"], c.applied);
        EXPECT_EQ(prefs()["userlanguage"], c.applied);
        EXPECT_EQ(text("MainScreen/Modes/BtnClassic/Label"), c.classic);
        EXPECT_EQ(platform::Engine::get().textLanguage(),
                  c.applied == std::string("ChineseTW")  ? "zh-tw"
                  : c.applied == std::string("Japanese") ? "ja"
                                                         : "en");
    }
}

TEST_F(LanguagePicker, LaterStartsApplyTheStoredNameWhateverTheDeviceSays) {
    struct Case {
        const char* stored;
        const char* applied;
        const char* storedAfter;
    };
    const std::vector<Case> cases = {
        {"Japanese", "Japanese", "Japanese"},
        {"jaPANese", "Japanese", "jaPANese"},  // parsed ignoring case, stored as given
        {"Elvish", "English", "Elvish"},       // not a language: nothing applied or stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove(prefsFile());
        bootWith("French", c.stored);
        EXPECT_EQ(state()["language"], c.applied);
        EXPECT_EQ(prefs()["userlanguage"], c.storedAfter);
    }
}

TEST_F(LanguagePicker, TheLanguageButtonBringsThePopupAboveEveryScreen) {
    bootWith("English");
    EXPECT_EQ(text("TranslationManager/Popup/Panel/Title"), "<not shown>");
    // A screen opened later sits above the popup's node until the button moves it up.
    platform::Node* canvas = platform::findCanvas();
    canvas->addChild(std::make_unique<platform::Node>("LaterScreen"));
    openPopup();
    EXPECT_EQ(canvas->children().back()->name(), "TranslationManager");
    EXPECT_TRUE(canvasNode(kPopup)->activeSelf());
    EXPECT_EQ(text("TranslationManager/Popup/Panel/Title"), "Language");
    EXPECT_EQ(text(std::string(kList) + "/Japanese/Label"), "日本語");
    EXPECT_EQ(text(std::string(kList) + "/Arabic/Label"), "العربية");
    // The popup closes from its button and from a tap beside the panel.
    for (const char* closer :
         {"TranslationManager/Popup/Panel/BtnX", "TranslationManager/Popup/Dim"}) {
        SCOPED_TRACE(closer);
        if (!canvasNode(kPopup)->activeSelf()) openPopup();
        if (std::string(closer).find("Dim") != std::string::npos) {
            ok("press 5 5");
            ok("release 5 5");
        } else {
            ok(std::string("tap ") + closer);
        }
        EXPECT_FALSE(canvasNode(kPopup)->activeSelf());
    }
}

TEST_F(LanguagePicker, TappingAButtonAppliesItsLanguageAndRemembersIt) {
    bootWith("English");
    openPopup();
    ok(std::string("tap ") + kList + "/Russian");
    EXPECT_EQ(state()["language"], "Russian");
    EXPECT_EQ(prefs()["userlanguage"], "Russian");
    EXPECT_EQ(text("TranslationManager/Popup/Panel/Title"), "Язык");
    EXPECT_EQ(text("MainScreen/Modes/BtnClassic/Label"), "Классика");
    EXPECT_TRUE(canvasNode(std::string(kList) + "/Russian/Selected")->activeSelf());
    EXPECT_FALSE(canvasNode(std::string(kList) + "/English/Selected")->activeSelf());
    EXPECT_TRUE(canvasNode(kPopup)->activeSelf());  // a tap does not close the popup

    // The current language's button applies it again and refreshes every text.
    canvasNode("MainScreen/Modes/BtnClassic/Label")
        ->getComponent<platform::Text>()
        ->setText("stale");
    ok(std::string("tap ") + kList + "/Russian");
    EXPECT_EQ(text("MainScreen/Modes/BtnClassic/Label"), "Классика");

    boot();  // the next start on the same prefs
    EXPECT_EQ(state()["language"], "Russian");
}

TEST_F(LanguagePicker, EachLanguageNameKeepsItsOwnScriptWhateverTheUiLanguage) {
    // Han characters are drawn differently by the Chinese, Korean and Japanese faces, so the
    // Japanese name looks the same under two other UI languages only when it carries its own.
    auto labelPixels = [&](const std::string& uiLanguage) {
        bootWith(uiLanguage);
        openPopup();
        ok("wait 0.5");
        capture_->render();
        const platform::Raster frame = capture_->picture();
        const platform::Rect r = canvasNode(std::string(kList) + "/Japanese/Label")->canvasRect();
        const platform::Vec2 a = platform::Engine::get().ui().canvasToScreen({r.x, r.y + r.h});
        const platform::Vec2 b = platform::Engine::get().ui().canvasToScreen({r.x + r.w, r.y});
        std::vector<uint32_t> pixels;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                pixels.push_back(frame.at(x, y));
        std::filesystem::remove(prefsFile());
        return pixels;
    };
    const std::vector<uint32_t> underChinese = labelPixels("Chinese");
    const std::vector<uint32_t> underKorean = labelPixels("Korean");
    ASSERT_FALSE(underChinese.empty());
    EXPECT_TRUE(underChinese == underKorean);
}

// The popup is the topmost thing on screen, so the back key closes it before anything else.
TEST_F(LanguagePicker, TheBackKeyClosesThePopupFirst) {
    bootWith("English");
    openPopup();
    ok("key escape");
    EXPECT_FALSE(canvasNode(kPopup)->activeSelf());
    EXPECT_EQ(state()["stack"], json::array({"MainScreen"}));
    ok("wait 0.6");
    ok("key escape");
    EXPECT_EQ(state()["stack"], json::array({"MainScreen", "Quit-Confirm-Game"}));
}

}  // namespace
