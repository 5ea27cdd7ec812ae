// The records screens fill some of their texts from code (achievement names and conditions, the
// unlock count, the version line). These must fit their boxes in every language at a readable
// size, as the texts the templates name do.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/gfx/text_painter.h"
#include "records/achievements.h"
#include "support/game_fixture.h"

namespace Norvane::Kestrune {
namespace {

using nlohmann::json;

// The share of its template font size a text may shrink to and still count as readable: a size of
// 36 is measured at 21.6.
constexpr float kMinReadableScale = 0.6f;

json readJson(const std::string& relative) {
    return testing_support::readDataJson(relative);
}

// The Text component and size of the node at a '/'-path below a template's root.
struct TextBox {
    // Stays null if the node has no Text component. fits() needs an object here, because value()
    // throws on anything else.
    json text;
    int width = 0, height = 0;
};
// Follows the path one name at a time: "Panel/Count" looks for Panel among the root's children,
// then for Count among those of Panel. A name that is not found gives an empty box of size 0. If
// siblings share a name, the last one is taken.
TextBox boxAt(const json& root, const std::string& path) {
    const json* node = &root;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
        const json* next = nullptr;
        if (node->contains("children"))
            for (const json& child : node->at("children"))
                if (child.value("name", "") == part) next = &child;
        if (!next) return {};
        node = next;
    }
    TextBox box;
    if (node->contains("components"))
        for (const json& c : node->at("components"))
            if (c.value("type", "") == "Text") box.text = c;
    // The node must have a rect with a size of two numbers; the const operator[] does not create
    // or check for a missing key.
    box.width = (*node)["rect"]["size"][0].get<int>();
    box.height = (*node)["rect"]["size"][1].get<int>();
    return box;
}

// Measures the text at the smallest readable size and compares it with the box. Text that wraps is
// laid out in the box width, so its height is what grows; other text gets no layout width and must
// fit by its own length.
bool fits(const TextBox& box, const std::string& text, const std::string& pango) {
    platform::TextStyle style;
    style.sizePx = box.text.value("fontSize", 36.f) * kMinReadableScale;
    style.bold = box.text.value("bold", false);
    style.wrap = box.text.value("wrap", false);
    style.boxWidthPx = style.wrap ? box.width : 0;
    style.language = pango;
    // Shrinking has to be off, or the measured text could be smaller than the size under test and
    // the limit would mean nothing.
    style.shrinkToFit = false;
    const platform::TextMetrics m = platform::measureText(text, style);
    return m.widthPx <= box.width && m.heightPx <= box.height;
}

TEST(RecordsTextFit, CodeFilledTextsFitInEveryLanguage) {
    const json row = readJson("Prefabs/Records/AchievementRow.json");
    const json toast = readJson("Prefabs/Records/AchievementToast.json");
    const json achievements = readJson("UIScreens/Achievements.json");
    const json about = readJson("UIScreens/About.json");
    const json stats = readJson("UIScreens/Statistics.json");
    // A discarded document has no children, so boxAt() would just return empty boxes; stopping
    // here names the real cause.
    ASSERT_FALSE(row.is_discarded() || toast.is_discarded() || achievements.is_discarded() ||
                 about.is_discarded() || stats.is_discarded());
    const TextBox name = boxAt(row, "Name"), condition = boxAt(row, "Condition"),
                  state = boxAt(row, "State"), toastName = boxAt(toast, "Name"),
                  count = boxAt(achievements, "Panel/Count"),
                  version = boxAt(about, "Panel/Version"),
                  chartBest = boxAt(stats, "Panel/ChartCard/ChartBest");
    // The width stays 0 when a path is not found, for instance after a node was renamed in the
    // template.
    ASSERT_GT(name.width, 0);
    ASSERT_GT(chartBest.width, 0);

    const json catalogue = readJson("localization/languages.json");
    ASSERT_TRUE(catalogue.is_array());
    for (const json& entry : catalogue) {
        const std::string language = entry.value("language", "");
        const std::string pango = entry.value("pango", "en");
        const json strings =
            readJson("localization/" + entry.value("file", "")).value("strings", json::object());
        // Checks the raw string and the filled one separately. A missing translation becomes an
        // empty text, which would fit any box, so it has to be caught by its key first.
        auto check = [&](const TextBox& box, const std::string& key, const std::string& filled) {
            EXPECT_FALSE(strings.value(key, "").empty()) << language << ": no text for " << key;
            EXPECT_TRUE(fits(box, filled, pango))
                << language << ": " << key << " \"" << filled << "\"";
        };
        for (const Achievement& a : achievementList()) {
            const std::string n = strings.value(a.nameKey, "");
            check(name, a.nameKey, n);
            // The same name appears in the row and in the toast, whose boxes have their own size
            // and font, so it must fit both.
            check(toastName, a.nameKey, n);
            check(condition, a.textKey, strings.value(a.textKey, ""));
        }
        check(state, "TxtLocked", strings.value("TxtLocked", ""));
        // Puts the values into the slots {0}, {1} and so on: "{0} / {1}" with 13 and 13 becomes
        // "13 / 13". Slots are found by number, so a translation may order them differently. Only
        // the first occurrence of a slot is replaced, and a slot that is absent is skipped.
        auto fill = [&](std::string text, const std::vector<std::string>& values) {
            for (size_t i = 0; i < values.size(); ++i) {
                const std::string slot = "{" + std::to_string(i) + "}";
                if (auto at = text.find(slot); at != std::string::npos)
                    text.replace(at, slot.size(), values[i]);
            }
            return text;
        };
        // The sample values here and below are long ones, so that the filled text is measured near
        // its widest.
        check(count, "TxtAchCount", fill(strings.value("TxtAchCount", ""), {"13", "13"}));
        check(version, "TxtVersion", fill(strings.value("TxtVersion", ""), {"10.10.10"}));
        check(chartBest, "TxtBestNum", fill(strings.value("TxtBestNum", ""), {"1234567"}));
    }
}

}  // namespace
}  // namespace Norvane::Kestrune
