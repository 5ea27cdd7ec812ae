/*
 * Taps and drags the sound and music switches of the settings menu and compares the stored flag,
 * the knob's side, the reported state and the journal. The stored flags are inverted: 1 means off
 * and 0 means on, while a first start has no music key and plays. The knob stands right for on and
 * left for off. Tests read the journal before a gesture to empty it, so the next reading holds
 * only what came after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;

const std::string kPanel = "SettingsContent/Settings-Screen-Main/Content/";

class SettingsSound : public testing_support::GameFixture {
  protected:
    // Opens the main menu's settings and waits out the settings button's gate.
    void openMenu() {
        ok("wait 0.3");
        ok("click OnMenuButtonPressed");
        ok("wait 1.0");
    }
    // A wrong path is reported as a failure but does not stop the test, so callers must check for
    // null before they use the node.
    platform::Node* node(const std::string& path) {
        platform::Node* canvas = platform::Engine::get().scene().root().find("Canvas");
        platform::Node* n = canvas ? canvas->find(path) : nullptr;
        EXPECT_NE(n, nullptr) << path;
        return n;
    }
    float knobX(const std::string& row) {
        platform::Node* knob = node(kPanel + row + "/Switch/Knob");
        // 0 lies on neither side, so a missing knob fails the checks for right and for left alike.
        return knob ? knob->localPosition().x : 0.f;
    }
    // What the journal recorded of one kind since the last look: music actions or sound clips.
    std::vector<std::string> recorded(const std::string& kind) {
        std::vector<std::string> out;
        for (auto& e : query("journal"))
            if (e.value("kind", "") == kind)
                out.push_back(e.value(kind == "music" ? "action" : "clip", ""));
        return out;
    }
    void tapSwitch(const std::string& row) { ok("tap " + kPanel + row + "/Switch"); }
    // Presses on the switch, drags the pointer by dx screen pixels and lets go there.
    void dragSwitch(const std::string& row, float dx) {
        platform::Node* sw = node(kPanel + row + "/Switch");
        ASSERT_NE(sw, nullptr);
        platform::Vec2 c = sw->canvasRect().center();
        // The canvas has its origin in the middle with y upwards, the screen in the top left
        // corner with y downwards: canvas (100, 200) becomes screen (460, 440).
        float x = c.x + 360.f, y = 640.f - c.y;  // canvas to screen at 720 x 1280
        ok("press " + std::to_string(x) + " " + std::to_string(y));
        ok("move " + std::to_string(x + dx / 2) + " " + std::to_string(y));
        ok("move " + std::to_string(x + dx) + " " + std::to_string(y));
        ok("release");
    }
};

using Strings = std::vector<std::string>;

TEST_F(SettingsSound, FirstStartHasBothOnWithTheMusicPlayingAndKnobsRight) {
    openMenu();
    json s = state();
    EXPECT_TRUE(s["sound"]);
    EXPECT_TRUE(s["music"]);
    EXPECT_TRUE(s["music_playing"]);
    EXPECT_GT(knobX("Sound"), 0.f);
    EXPECT_GT(knobX("Music"), 0.f);
    EXPECT_FALSE(query("prefs").contains("isMusicEnabled"));
}

TEST_F(SettingsSound, MusicOffIsStoredInvertedAndSurvivesARestartOnRestartsTheTrack) {
    openMenu();
    recorded("music");
    tapSwitch("Music");
    EXPECT_EQ(query("prefs")["isMusicEnabled"], 1);
    EXPECT_FALSE(state()["music"]);
    EXPECT_FALSE(state()["music_playing"]);
    EXPECT_EQ(recorded("music"), Strings{"stop"});

    boot();  // the next start
    // Not even a stop: with the music stored as off, the track is never started at boot.
    EXPECT_EQ(recorded("music"), Strings{});
    openMenu();
    EXPECT_FALSE(state()["music_playing"]);
    EXPECT_LT(knobX("Music"), 0.f);

    tapSwitch("Music");
    EXPECT_EQ(query("prefs")["isMusicEnabled"], 0);
    EXPECT_TRUE(state()["music_playing"]);
    EXPECT_EQ(recorded("music"), Strings{"start"});
}

TEST_F(SettingsSound, SoundOffClicksOnceThenSilencesEveryClickButNotTheMusic) {
    openMenu();
    recorded("sound");
    tapSwitch("Sound");
    EXPECT_EQ(recorded("sound"), Strings{"click"});  // the tap that turns it off still clicks
    EXPECT_EQ(query("prefs")["isSoundEnabled"], 1);
    ok("click OnMenuButtonPressed");  // closes the menu: no click, neither here nor in CloseMenu
    ok("wait 0.6");
    skipIntroductions();
    ok("click OnPlayClassicButtonPressed");
    EXPECT_EQ(recorded("sound"), Strings{});
    EXPECT_TRUE(state()["music_playing"]);
}

TEST_F(SettingsSound, KnobEndsDecideTheStatusForTapsAndDrags) {
    struct Case {
        const char* what;
        float startX;  // where the knob is put before the gesture
        float dragPx;  // 0 = a tap
        int stored;    // "isSoundEnabled" afterwards
        bool knobRight;
    };
    // A drag presses at the switch's centre, so 10 lets go right of it and -45 left of it,
    // wherever the knob was put.
    const Case cases[] = {
        {"tap from the right end turns off", 29, 0, 1, false},
        {"tap from the left end turns on", -29, 0, 0, true},
        {"tap with the knob at the centre turns off", 0, 0, 1, false},
        {"drag released right of centre turns on again", 29, 10, 0, true},
        {"drag to the left half turns off", 29, -45, 1, false},
    };
    openMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Node* knob = node(kPanel + "Sound/Switch/Knob");
        ASSERT_NE(knob, nullptr);
        // The stored flag is left as the case before set it. In the fourth case the knob is put
        // right while the sound is still off, so the result must come from the knob and the
        // gesture, not from a flipped flag.
        knob->setLocalPosition({c.startX, knob->localPosition().y});
        recorded("sound");
        if (c.dragPx == 0)
            tapSwitch("Sound");
        else
            dragSwitch("Sound", c.dragPx);
        // Gives the knob time to come to rest, as it must end within 0.5 of 29 or -29.
        ok("wait 0.6");
        EXPECT_EQ(query("prefs")["isSoundEnabled"], c.stored);
        EXPECT_EQ(knobX("Sound") > 0, c.knobRight);
        EXPECT_NEAR(std::abs(knobX("Sound")), 29.f, 0.5f);
    }
}

}  // namespace
