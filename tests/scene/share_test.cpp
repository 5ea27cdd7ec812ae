/*
 * Plays the game through the fixture's text commands and checks what sharing leaves behind: the
 * composed text, the picture taken at game over, the journal entries and the files on disk. Up to
 * the desktop test, results are read from the recorded share service; that test swaps in a
 * DesktopShare over a temporary folder and looks at real files instead. The picture comes from the
 * TakeShot instance, the text from ShareManager, and both are reached by buttons on the game over
 * screen. Clicks that follow a screen change or another click wait 0.6 s first, because the touch
 * gate drops earlier ones.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "localization/lumo_localization.h"
#include "platform/core/journal.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/services/desktop_share.h"
#include "platform/services/share_facility.h"
#include "services/share_manager.h"
#include "services/take_shot.h"
#include "unit/play/play_fixture.h"

namespace {

using Norvane::Plus::ShareManager;
using Norvane::Plus::TakeShot;
using play_testing::json;

class Sharing : public play_testing::PlayFixture {
  protected:
    // A game over on a checkered board: the dot lands and nothing fits any more.
    void gameOver(char firstCell = '.') {
        // Call startGame with a Dot in slot 0 first: the drag below drops slot 0 at row 0, column
        // 0, and the two pieces left over must find no room.
        std::vector<std::string> rows = checkerboard();
        rows[9][9] = firstCell;  // a second game's board differs in one corner
        fillPicture(rows);
        ok("drag 0 0 0");
        ok("wait 4");
        // A failed ASSERT returns from this helper only, so the calling test goes on without its
        // card dismissed.
        ASSERT_FALSE(state()["gameover"].is_null());
        dismissCard();
    }
    // The first game over of a run brings the interstitial card; the share buttons are under it.
    void dismissCard() {
        // Does nothing when no interstitial is up, so it can be called after any game over, not
        // just the first.
        if (query("ads")["card"] == "interstitial") closeInterstitial();
    }
    // The reference cast throws std::bad_cast if another share service is installed, so this must
    // not be called after setShare has put in a DesktopShare.
    platform::RecordedShare& recorded() {
        return dynamic_cast<platform::RecordedShare&>(engine_->app().share());
    }
    ShareManager& manager() {
        return *engine_->scene().root().find("ShareManager")->getComponent<ShareManager>();
    }
    // Returns the matching entries in journal order. The kind "log+label" is special and matches
    // both kinds in one read; any other kind must match exactly.
    json entries(const std::string& kind) {
        json out = json::array();
        for (auto& e : query("journal"))
            if (e["kind"] == kind ||
                (kind == "log+label" && (e["kind"] == "log" || e["kind"] == "label")))
                out.push_back(e);
        return out;
    }
};

TEST_F(Sharing, TheTextIsTheMessageTwoBlanksAndTheLinkWithItsTag) {
    ShareManager& share = manager();
    share.url = "U";
    share.AppID = "A";
    const std::string message =
        VantorEngine::Localization::LumoLocalization::GetValueOf("ShareMsg");
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(share.shareText(), message + "  UA&utm_source=sharestring");

    // A language that lacks the key gives an empty message: the text starts with the blanks.
    auto& strings = VantorEngine::Localization::LumoLocalization::Instance()
                        ->m_currentLanguage->LocalizedStrings();
    // Removes the key from the live table of the current language. The next shareText() call
    // already sees the change, so the message is looked up on each call.
    std::erase_if(strings, [](auto& kv) { return kv._key == "ShareMsg"; });
    EXPECT_EQ(share.shareText(), "  UA&utm_source=sharestring");

    // The shipped settings give a store link that opens.
    share.awake();
    // awake() has put the shipped settings back over "U" and "A"; joined without a separator they
    // must form the whole address.
    EXPECT_EQ(share.url + share.AppID,
              "https://play.google.com/store/apps/details?id=com.norvane.kestrune");
}

TEST_F(Sharing, APageSharesItsOwnAddressWithTheScoreOfTheGameJustPlayed) {
    const std::string page = "https://example.org/kestrune/";
    recorded().setOwnAddress(page);
    // No game over yet: the plain message and the page.
    EXPECT_EQ(manager().shareText(),
              VantorEngine::Localization::LumoLocalization::GetValueOf("ShareMsg") + "  " + page);

    startGame({"Dot", "Square3", "Square3"});
    gameOver();
    // dump() turns the JSON number into the text that the format call takes.
    const std::string score = state()["play"]["score"].dump();
    // A score of 0 could not be told from a score that was never filled in.
    ASSERT_NE(score, "0");
    const std::string expected =
        VantorEngine::Localization::LumoLocalization::GetFormatedValueOf("ShareScore", {score}) +
        "  " + page;
    // Guards the expectation itself: a ShareScore text without a place for the score would let the
    // comparison below pass with the score missing.
    EXPECT_NE(expected.find(score), std::string::npos) << expected;
    ok("wait 0.6");
    ok("click ShareString");
    EXPECT_EQ(recorded().lastText(), expected);
    EXPECT_EQ(expected.find("play.google.com"), std::string::npos);
}

TEST_F(Sharing, BeforeAnyGameOverThePictureIsRefusedAndTheEventSentAllTheSame) {
    query("journal");
    // The handler is called directly, since the button for it belongs to the game over screen and
    // no game has ended yet.
    manager().ShareImg();
    json seen = entries("log+label");
    bool refused = false, label = false;
    for (auto& e : seen) {
        if (e["kind"] == "log" && e["message"] == "share: the picture is empty; nothing to share")
            refused = true;
        if (e["kind"] == "label" && e["event"] == "button" && e["label"] == "ShareImg")
            label = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_TRUE(label);
    EXPECT_TRUE(recorded().lastPicture().empty());
}

TEST_F(Sharing, TheGameOverButtonsShareTheLaterGamesPictureAndTheText) {
    // The off-screen target weighs a screen of pixels and its own sprites: held only while
    // a picture is taken.
    EXPECT_FALSE(TakeShot::Instance()->screenshotRT);
    // The order matters: the Dot is the piece gameOver() drops, and the two Square3 are what no
    // longer fits.
    startGame({"Dot", "Square3", "Square3"});
    gameOver();
    // Kept in its own object, because it is compared after the second game has taken its picture.
    const platform::Raster first = TakeShot::Instance()->GetScreenshotTexture();
    ASSERT_EQ(first.width, 720);
    ASSERT_EQ(first.height, 1280);
    EXPECT_FALSE(TakeShot::Instance()->screenshotRT);
    // The second game ends on a full board.
    ok("click OnRetryButtonPressed");
    ok("wait 1");
    // Ten rows of ten filled cells. No piece can be dropped on such a board, so the check for
    // remaining moves is called by hand below instead of following a placement.
    fillPicture(std::vector<std::string>(10, std::string(10, '#')));
    play().CheckForRestObjectPlacing();
    ok("wait 4");
    ASSERT_FALSE(state()["gameover"].is_null());
    dismissCard();
    const platform::Raster second = TakeShot::Instance()->GetScreenshotTexture();
    // With equal sizes, the difference checked next must lie in the content of the pictures.
    ASSERT_EQ(second.pixels.size(), first.pixels.size());
    EXPECT_NE(second.pixels, first.pixels);

    query("journal");
    ok("click ShareImg");
    EXPECT_EQ(recorded().lastPicture().pixels, second.pixels) << "the later game's picture";
    json journal = query("journal");
    bool shared = false, label = false, click = false;
    for (auto& e : journal) {
        if (e["kind"] == "share" && e["what"] == "picture" && e["width"] == 720 &&
            e["height"] == 1280)
            shared = true;
        if (e["kind"] == "label" && e["event"] == "button" && e["label"] == "ShareImg")
            label = true;
        if (e["kind"] == "sound" && e["clip"] == "click") click = true;
    }
    EXPECT_TRUE(shared);
    EXPECT_TRUE(label);
    EXPECT_TRUE(click) << "the screen's own share handler still plays its click";

    ok("wait 0.6");
    ok("click ShareString");
    EXPECT_EQ(recorded().lastText(), manager().shareText());
    bool textLabel = false;
    for (auto& e : query("journal"))
        if (e["kind"] == "label" && e["label"] == "ShareString") textLabel = true;
    EXPECT_TRUE(textLabel);
}

TEST_F(Sharing, ThePictureKeepsTheScreenSizeOfItsStart) {
    // 540 by 960 differs from the usual 720 by 1280 and from the later 1080 by 1920, so a match
    // can only come from the size at the start.
    platform::Options options;
    options.screenSize = {540, 960};
    boot(options);
    startGame({"Dot", "Square3", "Square3"});
    engine_->app().setScreenSize({1080, 1920});  // the screen changes after the start
    gameOver();
    const platform::Raster& picture = TakeShot::Instance()->GetScreenshotTexture();
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
}

TEST_F(Sharing, OnTheDesktopThePictureIsAPngInThePicturesFolderAndTheTextIsOnTheClipboard) {
    const std::filesystem::path folder = temp_->path / "Pictures" / "Kestrune";
    // The clipboard function below holds a reference to this string, so it must outlive every
    // share made in this test.
    std::string clipboard;
    platform::DesktopShare::Config config;
    config.folder = folder;
    config.setClipboard = [&clipboard](const std::string& text) {
        clipboard = text;
        return true;
    };
    // Replaces the recorded service; from here on the journal, the folder and the clipboard string
    // are the evidence.
    engine_->app().setShare(std::make_unique<platform::DesktopShare>(config));
    startGame({"Dot", "Square3", "Square3"});
    gameOver();
    query("journal");
    ok("click ShareImg");

    std::string file;
    for (auto& e : query("journal"))
        if (e["kind"] == "share") file = e.value("file", "");
    // value("file", "") gives an empty text for an entry without a file, so this fails both when
    // nothing was shared and when no file was named.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::filesystem::path(file).parent_path(), folder);
    SDL_Surface* png = IMG_Load(file.c_str());
    // Stops here on failure, since the surface is dereferenced next.
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 720);
    EXPECT_EQ(png->h, 1280);
    SDL_FreeSurface(png);

    // The toast says so and opens the folder.
    platform::Node* canvas = engine_->scene().root().find("Canvas");
    ASSERT_NE(canvas->find("Toast"), nullptr);
    ok("wait 0.6");  // past the share button's touch gate
    ok("tap Toast/Action");
    bool opened = false;
    for (auto& e : query("journal"))
        if (e["kind"] == "open_folder" && e["folder"] == folder.string()) opened = true;
    EXPECT_TRUE(opened);
    ok("wait 4");
    EXPECT_EQ(canvas->find("Toast"), nullptr) << "the toast goes away by itself";

    ok("click ShareString");
    EXPECT_EQ(clipboard, manager().shareText());
    bool recordedClipboard = false;
    for (auto& e : query("journal"))
        if (e["kind"] == "clipboard" && e["text"] == clipboard) recordedClipboard = true;
    EXPECT_TRUE(recordedClipboard);
    ASSERT_NE(canvas->find("Toast"), nullptr);
    EXPECT_FALSE(canvas->find("Toast/Action")->activeSelf()) << "a text has no folder to open";

    // A second picture does not overwrite the first.
    ok("wait 0.6");
    ok("click ShareImg");
    // Two clicks on ShareImg must give two files; the text share between them adds none.
    size_t pngs = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".png") ++pngs;
    EXPECT_EQ(pngs, 2u);
}

TEST_F(Sharing, TheCKeySavesNumberedScreensAtTwiceTheSizeBesideThePrefs) {
    ok("key c");
    ok("key c");
    // Numbering starts at 0. The size is twice the usual screen: 2 x 720 = 1440 and 2 x 1280 =
    // 2560.
    for (const char* name : {"IMG0.PNG", "IMG1.PNG"}) {
        const std::string file = (prefsFile().parent_path() / name).string();
        SDL_Surface* png = IMG_Load(file.c_str());
        ASSERT_NE(png, nullptr) << file << ": " << IMG_GetError();
        EXPECT_EQ(png->w, 1440);
        EXPECT_EQ(png->h, 2560);
        SDL_FreeSurface(png);
    }
    // The stored index is the next free number: after IMG0 and IMG1 it is 2, and the restarted
    // game below uses it for IMG2.
    EXPECT_EQ(query("prefs")["captureIndex"], 2);
    restart();
    ok("key c");
    EXPECT_TRUE(std::filesystem::exists(prefsFile().parent_path() / "IMG2.PNG"))
        << "the numbering goes on in the next run";
}

TEST_F(Sharing, ASecondTakeShotRemovesItselfAndTheFirstStays) {
    TakeShot* first = TakeShot::Instance();
    ASSERT_NE(first, nullptr);
    auto extra = std::make_unique<platform::Node>("ExtraShot");
    extra->addComponent<TakeShot>();
    // A handle tests false once its node is destroyed, where a raw pointer would dangle.
    platform::Handle<platform::Node> added(engine_->scene().root().addChild(std::move(extra)));
    ok("frames 1");
    EXPECT_FALSE(added) << "the later one destroyed its own node";
    EXPECT_EQ(TakeShot::Instance(), first);
}

}  // namespace
