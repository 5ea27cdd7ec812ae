/*
 * Feeds small tab-separated lists to AppParseManager and compares the apps that come out, mostly
 * as the ordered names that names() collects. The first line is a header; each later one holds an
 * id, a name, an icon, a store address and one more address. Parsing adds a campaign tag to the
 * store address, and withQueryParameter, which places such a tag, is also tested by itself. The
 * last test builds a text well past the byte limit to check the cap on apps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/app_info.h"
#include "services/app_parse_manager.h"

namespace {

using Norvane::Plus::AppParseManager;
using Norvane::Plus::withQueryParameter;

std::vector<std::string> names(const AppParseManager& list) {
    std::vector<std::string> out;
    for (auto& app : list.GetAppList()) out.push_back(app->name);
    return out;
}

TEST(AppList, EveryLineEndReadsAlike) {
    const std::string lines[] = {"h\tn\ti\ts\to", "1\tOne\tapps/one\thttps://a/1\thttps://b/1",
                                 "2\tTwo\tapps/two\thttps://a/2?x=y\thttps://b/2"};
    // The doubled ends put blank lines between the records, which must not become apps. A failure
    // prints only the length of the end, so "\n" and "\r" both show as 1.
    for (const std::string end : {"\n", "\r\n", "\r", "\n\n", "\r\n\r\n"}) {
        AppParseManager list(lines[0] + end + lines[1] + end + lines[2] + end);
        EXPECT_EQ(names(list), (std::vector<std::string>{"One", "Two"}))
            << "line end " << end.size();
        // Stops the test here if an app is missing, before the second one is indexed.
        ASSERT_EQ(list.GetAppList().size(), 2u);
        auto& two = *list.GetAppList()[1];
        EXPECT_EQ(two.id, "2");
        EXPECT_EQ(two.icon, "apps/two");
        EXPECT_EQ(two.aaddres, "https://a/2?x=y&utm_source=rp_kestrune");
        EXPECT_EQ(two.iaddres, "https://b/2");
    }
}

TEST(AppList, HeaderOnlyShortLinesAndExtraFields) {
    // A header gives no apps with or without a line end, and an absent text behaves like an empty
    // one.
    EXPECT_TRUE(AppParseManager(std::string("id\tname\ticon\tstore\tother")).GetAppList().empty());
    EXPECT_TRUE(
        AppParseManager(std::string("id\tname\ticon\tstore\tother\r\n")).GetAppList().empty());
    EXPECT_TRUE(AppParseManager(std::nullopt).GetAppList().empty());
    EXPECT_TRUE(AppParseManager(std::string()).GetAppList().empty());

    // A line of four fields is skipped, the others load; a sixth field is ignored; the header
    // is skipped even when it looks like an app.
    AppParseManager list(
        std::string("0\tHeader\ti\thttps://h\to\n"
                    "1\tShort\ti\thttps://s\n"
                    "2\tSix\ti\thttps://six\to\textra\n"
                    "3\tNoLink\ti\t\to\n"
                    "4\tLast\ti\thttps://last\to"));
    // NoLink has all five fields but an empty store address, so it is dropped too. Last loads
    // although no line end follows it.
    EXPECT_EQ(names(list), (std::vector<std::string>{"Six", "Last"}));
    EXPECT_EQ(list.GetAppList()[0]->iaddres, "o");
}

TEST(AppList, TheCampaignTagJoinsTheQueryItBelongsTo) {
    // The tag follows "?" when there is no query and "&" when there is one, with no second
    // separator after a bare "?" or a trailing "&". It goes before "#", because anything after
    // that belongs to the fragment. An empty address stays empty, so a missing link does not turn
    // into a lone tag.
    struct Case {
        const char* address;
        const char* expected;
    } cases[] = {
        {"https://flathub.org/apps/org.gnome.Mines",
         "https://flathub.org/apps/org.gnome.Mines?utm_source=rp_kestrune"},
        {"https://store/app?id=x", "https://store/app?id=x&utm_source=rp_kestrune"},
        {"https://store/app?", "https://store/app?utm_source=rp_kestrune"},
        {"https://store/app?id=x&", "https://store/app?id=x&utm_source=rp_kestrune"},
        {"https://store/app#reviews", "https://store/app?utm_source=rp_kestrune#reviews"},
        {"https://store/app?id=x#top", "https://store/app?id=x&utm_source=rp_kestrune#top"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withQueryParameter(c.address, Norvane::Plus::kPromotionTag), c.expected)
            << c.address;
}

TEST(AppList, AHugeListIsReadOnlyAsFarAsItsCap) {
    std::string text = "id\tname\ticon\ta\ti\n";
    const std::string line =
        "io.example.App\tApp\ticon.png\thttps://a.example/x\thttps://b.example/y\n";
    while (text.size() < Norvane::Plus::AppParseManager::kMostListBytes * 2) text += line;
    // Expecting exactly kMostApps relies on the lines being short: each takes 68 bytes, so
    // kMostApps of them must fit within kMostListBytes. A longer sample line could reach the byte
    // limit first.
    const Norvane::Plus::AppParseManager list(text);
    EXPECT_EQ(list.GetAppList().size(), Norvane::Plus::AppParseManager::kMostApps);
}

}  // namespace
