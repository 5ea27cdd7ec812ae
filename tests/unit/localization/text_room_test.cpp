// A text that fits its own box can still run past the pill drawn behind it or into the switch
// beside it. Here every text is laid out as the painter lays it (shrunk to its box, aligned in
// it) in every language, and the ink must stay inside the visible body of its backdrop and
// clear of its neighbours: the tutorial's pills, the settings rows and their app labels, the
// toasts and the play screen's notices included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/text_painter.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;

// How close ink may come to a neighbour, and to the edge of the body behind it (UI units).
constexpr float kGapUnits = 6.f;

struct Rect {
    float x0, y0, x1, y1;
};

Rect rectOf(const json& node, float parentX, float parentY) {
    const json r = node.value("rect", json::object());
    const float x = parentX + r.value("pos", json::array({0, 0}))[0].get<float>();
    const float y = parentY + r.value("pos", json::array({0, 0}))[1].get<float>();
    const json size = r.value("size", json::array({0, 0}));
    const float w = size[0].get<float>(), h = size[1].get<float>();
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

// A node placed by its centre in its parent, which is what this check understands.
bool centred(const json& node) {
    const json r = node.value("rect", json::object());
    return !r.contains("anchor") && !r.contains("pivot") && r.contains("size");
}

const json* component(const json& node, const std::string& type) {
    const auto list = node.find("components");
    if (list == node.end() || !list->is_array()) return nullptr;
    for (const json& c : *list)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// The body of a picture drawn over `r`: the room for its shadow is left out on the sides the
// shadow reaches (the recipe's offset is in pixels, y down; our rectangles are y up).
Rect bodyOf(const json& sprites, const std::string& sprite, const Rect& r) {
    const json recipe = sprites.value(sprite, json::object());
    if (!recipe.contains("shadow")) return r;
    const json s = recipe["shadow"];
    const json offset = s.value("offset", json::array({0, 0}));
    const float blur = s.value("blur", 0.f);
    const float dx = offset[0].get<float>(), dy = offset[1].get<float>();
    return {r.x0 + std::max(0.f, blur - dx), r.y0 + std::max(0.f, blur + dy),
            r.x1 - std::max(0.f, blur + dx), r.y1 - std::max(0.f, blur - dy)};
}

struct Placed {
    std::string where;
    std::string key;                 // a localized text, or
    std::vector<std::string> fixed;  // texts the code fills in
    json text;                       // the Text component
    Rect box;
    bool hasBody = false;
    Rect body{};  // the visible body of the backdrop behind it
    std::vector<std::pair<std::string, Rect>> neighbours;
};

void collect(const json& node, const std::string& path, float px, float py, const json& sprites,
             std::vector<Placed>& out) {
    const std::string here = path + "/" + node.value("name", "?");
    const Rect self = rectOf(node, px, py);
    const float cx = (self.x0 + self.x1) / 2, cy = (self.y0 + self.y1) / 2;
    static const json kNone = json::array();
    const auto found = node.find("children");
    const json& children = found != node.end() ? *found : kNone;
    const json* backdrop = component(node, "Image");
    // A row that lays out its icon and label itself is checked where it is drawn, not here.
    if (component(node, "IconLabel")) return;
    const bool panel = centred(node) && backdrop && !backdrop->value("sprite", "").empty() &&
                       backdrop->value("imageType", "") == "sliced";
    for (const json& child : children) {
        if (!centred(child)) {
            collect(child, here, cx, cy, sprites, out);
            continue;
        }
        const json* text = component(child, "Text");
        const json* localized = component(child, "LocalizedString");
        if (text && child.value("active", true)) {
            Placed p;
            p.where = here + "/" + child.value("name", "?");
            p.key = localized ? localized->value("key", "") : "";
            p.text = *text;
            p.box = rectOf(child, cx, cy);
            if (panel) {
                p.hasBody = true;
                p.body = bodyOf(sprites, backdrop->value("sprite", ""), self);
            }
            for (const json& other : children) {
                if (&other == &child || !centred(other) || !other.value("active", true)) continue;
                // Only what draws or takes a tap is a neighbour; texts sharing a row are stacked
                // or swapped in by the code.
                if (!component(other, "Image") && !component(other, "UsageRecordSwitch") &&
                    !component(other, "Button"))
                    continue;
                p.neighbours.push_back({other.value("name", "?"), rectOf(other, cx, cy)});
            }
            out.push_back(p);
        }
        collect(child, here, cx, cy, sprites, out);
    }
}

// The ink of `text` in its box, laid out as the painter does: shrunk until it fits the box,
// then aligned in it (vertically centred). A text that wraps onto a second line may reach
// the box's full width.
Rect inkOf(const Placed& p, const std::string& text, const std::string& pango) {
    const float boxW = p.box.x1 - p.box.x0, boxH = p.box.y1 - p.box.y0;
    platform::TextStyle style;
    style.sizePx = p.text.value("fontSize", 36.f);
    style.bold = p.text.value("bold", false);
    style.language = pango;
    style.shrinkToFit = false;
    platform::TextMetrics m = platform::measureText(text, style);
    if (p.text.value("wrap", false) && (m.widthPx > boxW || m.heightPx > boxH)) {
        style.wrap = true;
        style.shrinkToFit = true;
        style.boxWidthPx = static_cast<int>(boxW);
        style.boxHeightPx = static_cast<int>(boxH);
        m = platform::measureText(text, style);
    } else if (m.widthPx > boxW || m.heightPx > boxH) {
        // One line shrinks as a whole.
        const float scale =
            std::min(boxW / static_cast<float>(m.widthPx), boxH / static_cast<float>(m.heightPx));
        m.widthPx = static_cast<int>(std::ceil(static_cast<float>(m.widthPx) * scale));
        m.heightPx = static_cast<int>(std::ceil(static_cast<float>(m.heightPx) * scale));
    }
    const float w = std::min<float>(static_cast<float>(m.widthPx), boxW);
    const float h = std::min<float>(static_cast<float>(m.heightPx), boxH);
    const std::string align = p.text.value("align", "center");
    const float x0 = align == "left"    ? p.box.x0
                     : align == "right" ? p.box.x1 - w
                                        : (p.box.x0 + p.box.x1 - w) / 2;
    const float y0 = (p.box.y0 + p.box.y1 - h) / 2;
    return {x0, y0, x0 + w, y0 + h};
}

std::string describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1 << "]";
    return s.str();
}

// The app names the settings panel shows under the icons of the other games.
std::vector<std::string> appNames() {
    std::ifstream in(testing_support::dataDir() / "Apps" / "AppList.txt");
    std::vector<std::string> names;
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        std::stringstream cols(line);
        std::string id, name;
        if (std::getline(cols, id, '\t') && std::getline(cols, name, '\t')) names.push_back(name);
    }
    return names;
}

// The spacing of the horizontal layout on the node called `name`.
float rowSpacing(const json& node, const std::string& name) {
    if (node.value("name", "") == name)
        if (const json* layout = component(node, "HorizontalLayoutGroup"))
            return layout->value("spacing", 0.f);
    const auto found = node.find("children");
    if (found != node.end())
        for (const json& child : *found)
            if (float s = rowSpacing(child, name); s > 0.f) return s;
    return 0.f;
}

TEST(LocalizedLayout, EveryTextStaysOnItsBackdropAndClearOfItsNeighbours) {
    const json sprites = testing_support::readDataJson("sprites.json");
    std::vector<Placed> placed;
    for (const char* file : {"UIScreens/MainScreen.json",
                             "UIScreens/Quit-Confirm-Game.json",
                             "UIScreens/Quit-Confirm-Play.json",
                             "UIScreens/CommonDialog.json",
                             "UIScreens/ReviewScreen.json",
                             "LanguagePicker/TranslationManager.json",
                             "UIScreens/GamePlay.json",
                             "UIScreens/GameOver.json",
                             "UIScreens/GamePlay_help.json",
                             "UIScreens/HexModeIntroScreen.json",
                             "UIScreens/Classic_HelpIntro_2.json",
                             "UIScreens/Classic_HelpIntro_3.json",
                             "UIScreens/timerModeIntroScreen.json",
                             "UIScreens/BombModeIntroScreen.json",
                             "UIScreens/Leaderboard.json",
                             "UIScreens/Statistics.json",
                             "UIScreens/Achievements.json",
                             "UIScreens/About.json",
                             "Settings/SettingsContent.json",
                             "Settings/AppButton.json",
                             "Overlays/Toast.json",
                             "Prefabs/Records/AchievementToast.json",
                             "Effects/PraiseWord.json",
                             "Effects/NewBest.json",
                             "Effects/ComboCount.json",
                             "Effects/BoardClear.json"}) {
        const json tree = testing_support::readDataJson(file);
        ASSERT_FALSE(tree.is_discarded()) << file;
        json root = json::object();
        root["name"] = file;
        root["children"] = json::array({tree});
        collect(root, "", 0, 0, sprites, placed);
    }
    // The other games sit side by side in a row: each name keeps clear of the next one's.
    const json settings = testing_support::readDataJson("Settings/SettingsContent.json");
    const json button = testing_support::readDataJson("Settings/AppButton.json");
    const float pitch = button["rect"]["size"][0].get<float>() + rowSpacing(settings, "Games");
    // Texts the code fills in.
    for (Placed& p : placed) {
        if (p.where.ends_with("AppButton/Name")) {
            p.fixed = appNames();
            Rect next = p.box;
            next.x0 += pitch;
            next.x1 += pitch;
            p.neighbours.push_back({"the next game's name", next});
        }
        if (p.where.ends_with("Toast/Message") && p.key.empty()) p.key = "TxtTextCopied";
        if (p.where.ends_with("Toast/Action/Label") && p.key.empty()) p.key = "BtnOpenFolder";
    }
    const json catalogue = testing_support::readDataJson("localization/languages.json");
    ASSERT_TRUE(catalogue.is_array());
    size_t checked = 0;
    for (const json& entry : catalogue) {
        const std::string language = entry.value("language", "");
        const std::string pango = entry.value("pango", "en");
        const json strings =
            testing_support::readDataJson("localization/" + entry.value("file", ""))
                .value("strings", json::object());
        for (const Placed& p : placed) {
            std::vector<std::string> texts = p.fixed;
            if (!p.key.empty()) texts.push_back(strings.value(p.key, ""));
            for (std::string text : texts) {
                for (size_t at; (at = text.find("{0}")) != std::string::npos;)
                    text.replace(at, 3, "7654321");
                if (text.empty()) continue;
                ++checked;
                const Rect ink = inkOf(p, text, pango);
                if (p.hasBody) {
                    EXPECT_TRUE(ink.x0 >= p.body.x0 && ink.x1 <= p.body.x1 && ink.y0 >= p.body.y0 &&
                                ink.y1 <= p.body.y1)
                        << language << ": " << p.where << " \"" << text << "\" " << describe(ink)
                        << " runs past its backdrop's body " << describe(p.body);
                }
                for (const auto& [name, r] : p.neighbours) {
                    // Beside it, ink keeps a gap; above or below, it must only not overlap.
                    const bool sideBySide = ink.y0 < r.y1 && r.y0 < ink.y1;
                    const float gap = sideBySide ? kGapUnits : 0.f;
                    const bool apart = ink.x1 + gap <= r.x0 || r.x1 + gap <= ink.x0 ||
                                       ink.y1 <= r.y0 || r.y1 <= ink.y0;
                    EXPECT_TRUE(apart)
                        << language << ": " << p.where << " \"" << text << "\" " << describe(ink)
                        << " touches " << name << " " << describe(r);
                }
            }
        }
    }
    EXPECT_GT(checked, 0u) << "no texts found in the templates";
}

}  // namespace
