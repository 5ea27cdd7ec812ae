/*
 * Checks the list of other apps offered in the settings menu, from parsing its text to opening a
 * store page. The manager builds one button per app in a hidden holder; opening moves up to four
 * randomly picked buttons to the visible list, and hiding moves them back in list order. The first
 * tests run a manager of their own over a made-up list. The later ones check the shipped list with
 * its icons and then go through the real menu and dialog with driver commands.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/journal.h"
#include "platform/engine.h"
#include "platform/gfx/sprite_painter.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "services/app_button.h"
#include "services/app_parse_manager.h"
#include "services/link_manager.h"
#include "services/random_apps_manager.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;
using Norvane::Plus::AppButton;
using Norvane::Plus::RandomAppsManager;

// A list of `count` apps named A0, A1, ...
std::string appList(int count) {
    // The first line is a heading and yields no app. The apps share one icon and differ by name,
    // so the tests tell them apart by name.
    std::string text = "id\tname\ticon\tstore\tother\n";
    for (int i = 0; i < count; ++i)
        text += std::to_string(i) + "\tA" + std::to_string(i) + "\tapps/mines\thttps://s/" +
                std::to_string(i) + "\thttps://o\n";
    return text;
}

class CrossPromotion : public testing_support::GameFixture {
  protected:
    // A manager of its own over `text`, with a hidden holder and a visible list.
    RandomAppsManager& manager(const std::string& text) {
        // The raw pointers taken below stay good after the move into the scene, since the move
        // passes on ownership and leaves the nodes where they are.
        auto owned = std::make_unique<platform::Node>("TestApps");
        platform::Node* holder = owned->addChild(std::make_unique<platform::Node>("Holder"));
        holder->setActive(false);
        platform::Node* list = owned->addChild(std::make_unique<platform::Node>("List"));
        auto* apps = owned->addComponent<RandomAppsManager>();
        // The prefab and both nodes must be set before loadAppList, which builds the buttons from
        // the prefab and puts them in the holder.
        apps->prefab = "Settings/AppButton";
        apps->holder = platform::Handle<platform::Node>(holder);
        apps->gamelist = platform::Handle<platform::Node>(list);
        engine_->scene().root().addChild(std::move(owned));
        apps->loadAppList(text);
        return *apps;
    }
    // Names come in child order, which lets the tests check the order as well as the contents.
    // Children without an AppButton are passed over.
    static std::vector<std::string> childNames(const platform::Node& parent) {
        std::vector<std::string> out;
        for (auto& child : parent.children())
            if (auto* b = child->getComponent<AppButton>()) out.push_back(b->_info->name);
        return out;
    }
    // Asking for one kind uses up the whole journal: entries of other kinds since the last query
    // are gone afterwards. A test that needs two kinds from the same step has to query once and
    // filter itself.
    json journalOf(const std::string& kind) {
        json out = json::array();
        for (auto& e : query("journal"))
            if (e["kind"] == kind) out.push_back(e);
        return out;
    }
};

TEST_F(CrossPromotion, SixAppsShowFourDifferentOnesAndAllComeBackInListOrder) {
    RandomAppsManager& apps = manager(appList(6));
    const std::vector<std::string> all = {"A0", "A1", "A2", "A3", "A4", "A5"};
    ASSERT_EQ(childNames(*apps.holder), all);
    std::set<std::vector<std::string>> seen;
    for (int opening = 0; opening < 12; ++opening) {
        // Moves buttons instead of copying them: 4 of the 6 go to the list, so 2 must remain in
        // the holder.
        apps.RandomShowCtrl();
        const std::vector<std::string> shown = childNames(*apps.gamelist);
        ASSERT_EQ(shown.size(), 4u);
        // A set drops duplicates, so a size of 4 means that no app was picked twice.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 4u) << "different";
        EXPECT_EQ(apps.gamelistnum, 4);
        EXPECT_EQ(apps.holder->children().size(), 2u);
        // The order counts here, so the same four apps in another order are a new entry. Six apps
        // allow 6 x 5 x 4 x 3 = 360 such rows, and twelve openings need only two different ones.
        seen.insert(shown);
        apps.RandomAppsHide();
        EXPECT_EQ(apps.gamelistnum, 0);
        EXPECT_TRUE(apps.gamelist->children().empty());
        EXPECT_EQ(childNames(*apps.holder), all) << "back in list order";
    }
    EXPECT_GT(seen.size(), 1u) << "the picks are random";
}

TEST_F(CrossPromotion, TwoAppsAreBothShownAndASecondOpenHidesThem) {
    RandomAppsManager& apps = manager(appList(2));
    apps.RandomShowCtrl();
    // The counter counts picks and not buttons: with two apps, two of the four picks find the
    // holder empty, yet it still ends at 4.
    EXPECT_EQ(apps.gamelistnum, 4) << "the two picks with nothing left count all the same";
    std::vector<std::string> shown = childNames(*apps.gamelist);
    // The picks come in random order, so they are sorted before the comparison.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"A0", "A1"}));
    apps.RandomShowCtrl();  // open again while shown: everything goes back
    EXPECT_EQ(apps.gamelistnum, 0);
    EXPECT_EQ(childNames(*apps.holder), (std::vector<std::string>{"A0", "A1"}));
}

TEST_F(CrossPromotion, AHeaderOnlyListBuildsNothingAndTheMenuShowsNoIcons) {
    // The line ends with a carriage return and a newline, and neither may be taken for another
    // app.
    RandomAppsManager& apps = manager("id\tname\ticon\tstore\tother\r\n");
    EXPECT_TRUE(apps.uiList.empty());
    apps.RandomShowCtrl();
    EXPECT_TRUE(apps.gamelist->children().empty());
}

TEST_F(CrossPromotion, EveryShippedAppHasAPaintedIconAndAStorePage) {
    auto text = engine_->resources().text("Apps/AppList.txt");
    ASSERT_TRUE(text);
    Norvane::Plus::AppParseManager list(text);
    // More than four are needed for the choice to vary; with exactly four, each opening would show
    // the same apps.
    ASSERT_GE(list.GetAppList().size(), 6u);
    const json* sprites = engine_->resources().json("sprites");
    ASSERT_TRUE(sprites);
    for (auto& app : list.GetAppList()) {
        EXPECT_EQ(app->aaddres.rfind("https://", 0), 0u) << app->name;
        EXPECT_NE(app->aaddres.find("utm_source=rp_kestrune"), std::string::npos);
        ASSERT_TRUE(sprites->contains(app->icon)) << app->icon;
        // Cleared for each icon, so that a log entry found below belongs to the one just painted.
        platform::journal().clear();
        platform::Raster icon = platform::paintSprite((*sprites)[app->icon], 88, 88, app->icon);
        ASSERT_FALSE(icon.empty());
        // Looks at the middle pixel of the 88 x 88 picture, which would have the fallback colour
        // if the sprite could not be painted.
        EXPECT_NE(icon.at(44, 44), platform::kFallbackSpriteArgb) << app->icon;
        // The painter reports trouble as "log" entries, so there must be none.
        for (auto& e : platform::journal().entries())
            EXPECT_NE(e.value("kind", ""), "log") << app->icon << ": " << e.dump();
    }
}

TEST_F(CrossPromotion, TheSettingsMenuOffersFourAppsAndTheDialogOpensTheTaggedStorePage) {
    ok("wait 0.3");
    ok("click OnMenuButtonPressed");
    // A copy of the state at this moment. It is used below to compare the dialog and the label
    // with the first app shown.
    json apps = state()["apps"];
    ASSERT_EQ(apps["shown"].size(), 4u);
    EXPECT_TRUE(apps["visible"]);
    std::set<std::string> icons;
    for (auto& app : apps["shown"]) icons.insert(app["icon"].get<std::string>());
    EXPECT_EQ(icons.size(), 4u);
    EXPECT_TRUE(apps["dialog"].is_null());

    query("journal");
    const std::string games = "SettingsContent/Settings-Screen-Main/Content/Extras/Games";
    ok("wait 1");
    // The path matches the first AppButton among its siblings, which is the app at shown[0].
    ok("tap " + games + "/AppButton");
    const std::string first = apps["shown"][0]["icon"];
    json dialog = state()["apps"]["dialog"];
    ASSERT_FALSE(dialog.is_null());
    EXPECT_EQ(dialog["icon"], first);
    const std::string address = dialog["address"];
    // The question mark is part of the search: the tag has to open the address's query.
    EXPECT_NE(address.find("?utm_source=rp_kestrune"), std::string::npos) << address;
    // Read once for both checks, the log line and the label, as a second query would come back
    // without them.
    json journal = query("journal");
    bool tapLine = false, label = false;
    for (auto& e : journal) {
        if (e["kind"] == "log" && e["message"] == "!!!!!!!!!!!!!!!!!!!!!tap") tapLine = true;
        if (e["kind"] == "label" && e["event"] == "MoreGames" &&
            e["label"] == apps["shown"][0]["name"])
            label = true;
    }
    EXPECT_TRUE(tapLine);
    EXPECT_TRUE(label);

    // A second tap inside the gate's half second is dropped: no second label event.
    ok("tap " + games + "/AppButton");
    // The first tap's label was already taken by the query above, so a label found here could only
    // come from the second tap.
    EXPECT_TRUE(journalOf("label").empty());
    EXPECT_FALSE(state()["apps"]["dialog"].is_null()) << "the dropped tap did not reach the dim";
    // Lets the gate's half second run out, or the next click would be dropped as well.
    ok("wait 0.6");

    ok("click OpenLink");
    json urls = journalOf("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0]["url"], address);
    EXPECT_TRUE(urls[0]["accepted"]);
    EXPECT_FALSE(state()["apps"]["dialog"].is_null()) << "opening leaves the dialog open";
    ok("click UIHide");
    EXPECT_TRUE(state()["apps"]["dialog"].is_null());

    // The back key closes the menu; a dialog it offered goes with it.
    ok("wait 0.6");
    ok("tap " + games + "/AppButton");
    ASSERT_FALSE(state()["apps"]["dialog"].is_null());
    ok("wait 0.6");
    ok("key escape");
    EXPECT_TRUE(state()["apps"]["dialog"].is_null());
    // One key press closes the dialog and the menu together, leaving only the main screen.
    EXPECT_EQ(state()["stack"], json::array({"MainScreen"}));
    EXPECT_EQ(state()["apps"]["gamelistnum"], 0);
    EXPECT_TRUE(state()["apps"]["shown"].empty());
    ok("wait 1.1");
    ok("click OnMenuButtonPressed");
    EXPECT_EQ(state()["apps"]["shown"].size(), 4u) << "a fresh four";
}

}  // namespace
