/*
 * Feeds JSON recipes and pixel sizes to the sprite painter and checks the ARGB pixels that come
 * back, along with what was logged on the way. A recipe that can't be used must still give a
 * raster of the size asked, filled with the fallback colour, and a warning that names the sprite
 * and the faulty field, so most tests look at both pixels and log. The fixture empties the journal
 * before each test, which keeps one test's warnings from counting in the next. The last test runs
 * the game's own sprites.json through the same calls.
 */
#include "platform/gfx/sprite_painter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/text_painter.h"
#include "unit/gfx/gfx_test_support.h"

namespace {

using nlohmann::json;
using platform::Raster;

// Shared set-up for the tests that read the log. The journal and the echo to stderr outlive a
// single test, so both are put into a known state here.
class SpritePainter : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogEchoToStderr(false);
        // Taking the journal empties it. Without this, a warning left by an earlier test in the
        // same process could satisfy a check for a warning, or break a check for none.
        platform::journal().take();
    }
    // Runs even when an ASSERT has ended the test body early, so the echo is back on for whatever
    // runs next.
    void TearDown() override { platform::setLogEchoToStderr(true); }
};

// True only if the raster has exactly the size asked and every pixel is the fallback colour. One
// differing pixel is enough to count as a real painting.
bool isFallback(const Raster& raster, int w, int h) {
    if (raster.width != w || raster.height != h) return false;
    for (uint32_t p : raster.pixels) {
        if (p != platform::kFallbackSpriteArgb) return false;
    }
    return true;
}

// Six digits get full alpha, while eight digits carry alpha last and have it moved to the top
// byte: "#11223344" becomes 0x44112233. The '#' is required, and five or seven digits are refused.
// "#FF 800" has the right length, so only a check of each character catches its space.
TEST(ParseColor, AcceptsHexColoursOnly) {
    const std::vector<std::pair<const char*, std::optional<uint32_t>>> cases = {
        {"#FF8000", 0xFFFF8000u},   {"#ff8000", 0xFFFF8000u},  {"#11223344", 0x44112233u},
        {"#00000000", 0x00000000u}, {"FF8000", std::nullopt},  {"#FF800", std::nullopt},
        {"#FF80000", std::nullopt}, {"#GG8000", std::nullopt}, {"", std::nullopt},
        {"#FF 800", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(platform::parseColor(text), expected);
    }
}

TEST_F(SpritePainter, CellIsSolidInsideWithClearCornersAtTheSizeAsked) {
    // The recipe's own size is 60x60, yet the raster must follow the size passed to the call, even
    // at 37x53 where the proportions differ.
    const json cell = {{"kind", "cell"}, {"size", {60, 60}}, {"color", "#3E66DA"}};
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{64, 64}, {37, 53}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Raster raster = platform::paintSprite(cell, w, h);
        ASSERT_EQ(raster.width, w);
        ASSERT_EQ(raster.height, h);
        EXPECT_EQ(platform::alphaOf(raster.at(w / 2, h / 2)), 255);
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
            EXPECT_EQ(platform::alphaOf(raster.at(x, y)), 0) << x << "," << y;
        }
        // The bevel: lit along the top, shaded along the bottom.
        auto brightness = [](uint32_t p) {
            return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        };
        // Compares a row just inside the top edge with one just inside the bottom edge, in the
        // middle column. At height 64 these are rows 6 and 57, at height 53 rows 5 and 47.
        EXPECT_GT(brightness(raster.at(w / 2, h / 12 + 1)),
                  brightness(raster.at(w / 2, h - h / 12 - 2)));
    }
    EXPECT_FALSE(gfxtest::warned("sprite"));
}

TEST_F(SpritePainter, SoftEdgesKeepTheirColour) {
    // Straight alpha: a half-covered pixel of a white shape is white and partly transparent,
    // not grey (which is what premultiplied data shows through a straight-alpha blender).
    platform::TextStyle textStyle;
    // The colour check below expects white from every case. The glyph and particle recipes name no
    // colour, so they also pin down that their default is white.
    textStyle.argb = 0xFFFFFFFF;
    const std::vector<std::pair<const char*, Raster>> cases = {
        {"circle", platform::paintSprite({{"kind", "circle"}, {"color", "#FFFFFF"}}, 48, 48)},
        {"rounded", platform::paintSprite(
                        {{"kind", "rounded"}, {"color", "#FFFFFF"}, {"radius", 12}}, 64, 40)},
        {"glyph", platform::paintSprite({{"kind", "glyph"}, {"codepoint", "F013"}}, 48, 48)},
        {"dot", platform::paintSprite({{"kind", "particle"}}, 32, 32)},
        {"text", platform::paintText("Soft edges", textStyle)},
    };
    for (const auto& [name, raster] : cases) {
        SCOPED_TRACE(name);
        int edgePixels = 0;
        for (uint32_t p : raster.pixels) {
            const uint8_t a = platform::alphaOf(p);
            // Keeps only the faint edge pixels, where the two kinds of alpha differ most:
            // premultiplied white at alpha 80 would read 80 per channel, far below 240. Fainter
            // pixels are left out because dividing by a tiny alpha magnifies rounding. One step is
            // about 25 levels at alpha 10, but about 13 at alpha 20, which still fits in the 15
            // allowed.
            if (a < 20 || a > 80) continue;
            ++edgePixels;
            EXPECT_GE((p >> 16) & 0xFF, 240u);
            EXPECT_GE((p >> 8) & 0xFF, 240u);
            EXPECT_GE(p & 0xFF, 240u);
        }
        // A shape with hard edges would skip every pixel above and pass unchecked, so at least one
        // soft pixel must have been seen.
        EXPECT_GT(edgePixels, 0);
    }
}

// Each recipe has one fault, and the text in the last column must turn up in the log so that
// whoever edits the recipe can find the field. The two codepoint cases fail differently: D800 is a
// surrogate and no character at all, while 0416 is a valid Cyrillic letter that the icon font has
// no glyph for.
TEST_F(SpritePainter, BadRecipesDrawTheFallbackAndNameTheProblem) {
    struct Case {
        const char* name;
        json recipe;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"unknown kind", {{"kind", "hexagon"}}, "hexagon"},
        {"no kind", {{"color", "#FFFFFF"}}, "'kind'"},
        {"not an object", json::array({1, 2}), "object"},
        {"bad colour", {{"kind", "cell"}, {"color", "#12345"}}, "'color'"},
        {"missing colour", {{"kind", "slot"}}, "'color'"},
        {"negative length", {{"kind", "cell"}, {"color", "#FF0000"}, {"radius", -4}}, "'radius'"},
        {"bad size", {{"kind", "cell"}, {"color", "#FF0000"}, {"size", {0, 60}}}, "'size'"},
        {"bad nested field",
         {{"kind", "rounded"}, {"color", "#FF0000"}, {"shadow", {{"blur", "soft"}}}},
         "'blur'"},
        {"too few stops", {{"kind", "gradient"}, {"stops", {"#000000"}}}, "'stops'"},
        {"bad shape", {{"kind", "particle"}, {"shape", "cloud"}}, "'shape'"},
        {"bad codepoint", {{"kind", "glyph"}, {"codepoint", "D800"}}, "'codepoint'"},
        {"glyph the font lacks", {{"kind", "glyph"}, {"codepoint", "0416"}}, "'codepoint'"},
        {"bad bomb tile", {{"kind", "bomb"}, {"plateTop", "hot"}}, "'plateTop'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fallback has to come at the requested 24x20, so a caller that reserved room for the
        // sprite needs no special case.
        EXPECT_TRUE(isFallback(platform::paintSprite(c.recipe, 24, 20, "test"), 24, 20));
        EXPECT_TRUE(gfxtest::warned("sprite 'test'", c.logged));
    }
}

TEST_F(SpritePainter, UnknownFieldsAreLoggedButStillPainted) {
    // The misspelt "colour" asks for green and "color" for red, so the centre pixel shows which of
    // them was used. A name with a leading underscore is a note and must not be reported.
    const json recipe = {
        {"kind", "circle"}, {"color", "#FF0000"}, {"colour", "#00FF00"}, {"_note", "ok"}};
    const Raster raster = platform::paintSprite(recipe, 32, 32, "badge");
    EXPECT_FALSE(isFallback(raster, 32, 32));
    EXPECT_EQ(raster.at(16, 16), 0xFFFF0000u);
    // Taken once and kept, so that both checks below read the same list.
    const std::vector<std::string> warnings = gfxtest::takeWarnings();
    EXPECT_TRUE(gfxtest::mentions(warnings, "'colour'"));
    EXPECT_FALSE(gfxtest::mentions(warnings, "_note"));
}

TEST_F(SpritePainter, PaintingIntoRowsOfATextureGivesTheSamePixelsAndTouchesNothingElse) {
    // A texture's rows may be longer than the sprite: the rest of each row is not the
    // sprite's to paint.
    const std::vector<std::pair<const char*, json>> cases = {
        {"cell", {{"kind", "cell"}, {"color", "#3E66DA"}}},
        {"rounded with shadow",
         {{"kind", "rounded"},
          {"top", "#FF9A4D"},
          {"bottom", "#E8416F"},
          {"shadow", json::object()}}},
        {"glyph", {{"kind", "glyph"}, {"codepoint", "F013"}}},
        {"gradient", {{"kind", "gradient"}, {"stops", {"#1D2B63", "#0A0F2E"}}, {"vignette", 0.3}}},
        {"bad recipe", {{"kind", "hexagon"}}},
    };
    // Marks the pixels beyond the sprite's width. Any other value found there afterwards means
    // that the painter wrote past the end of a row.
    constexpr uint32_t kOutside = 0xDEADBEEFu;
    for (const auto& [name, recipe] : cases) {
        SCOPED_TRACE(name);
        // The pitch counts pixels, not bytes: each row is 305 long, with 300 for the sprite and 5
        // that must survive.
        const int w = 300, h = 270, pitch = w + 5;
        const Raster expected = platform::paintSprite(recipe, w, h);
        std::vector<uint32_t> memory(static_cast<size_t>(pitch) * h, kOutside);
        // Clears only the sprite's own part of each row; the marker stays in the last five
        // columns.
        for (int y = 0; y < h; ++y) std::fill_n(&memory[static_cast<size_t>(y) * pitch], w, 0u);
        const bool opaque = platform::paintSpriteInto(recipe, {memory.data(), w, h, pitch});
        // Collected in flags and checked once, since an expectation per pixel could print over
        // 80,000 failures for a single case.
        bool mismatch = false, outsideTouched = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < pitch; ++x) {
                const uint32_t p = memory[static_cast<size_t>(y) * pitch + x];
                if (x < w && p != expected.at(x, y)) mismatch = true;
                if (x >= w && p != kOutside) outsideTouched = true;
            }
        EXPECT_FALSE(mismatch);
        EXPECT_FALSE(outsideTouched);
        // The returned flag must be true exactly when every pixel has alpha 255. A wrong true
        // could make a caller skip blending and lose the soft edges.
        EXPECT_EQ(opaque, std::all_of(expected.pixels.begin(), expected.pixels.end(),
                                      [](uint32_t p) { return platform::alphaOf(p) == 255; }));
    }
}

TEST_F(SpritePainter, EmptySizeGivesEmptyRaster) {
    // One zero side is enough for an empty raster. There is no pixel to show the fallback in, so
    // the warning with the size is the only sign of the mistake.
    EXPECT_TRUE(platform::paintSprite({{"kind", "cell"}, {"color", "#FF0000"}}, 0, 10).empty());
    EXPECT_TRUE(gfxtest::warned("0x10"));
}

TEST_F(SpritePainter, SliceBorderCoversCornersAndShadow) {
    const json panel = {{"kind", "rounded"},
                        {"size", {100, 100}},
                        {"color", "#FFFFFF"},
                        {"radius", 20},
                        {"shadow", {{"offset", {0, 4}}, {"blur", 8}}}};
    // At scale 1: the 20 px corner plus the shadow's 12 px below the panel.
    EXPECT_EQ(platform::sliceBorderPx(panel, 100, 100), 32);
    // The border grows with the scale: twice the natural size gives 2 * 32 = 64, and 40 px gives
    // 0.4 * 32 = 12.8, rounded to 13.
    EXPECT_EQ(platform::sliceBorderPx(panel, 200, 200), 64);
    EXPECT_EQ(platform::sliceBorderPx(panel, 40, 40), 13);
    // Never more than leaves a middle to stretch.
    json round = panel;
    round["radius"] = 60;
    // The radius and shadow would ask for 60 + 12 = 72 px, more than half the panel. Capped at 49
    // on both sides, 2 px of the 100 remain to stretch.
    EXPECT_EQ(platform::sliceBorderPx(round, 100, 100), 49);

    const json sliced = {
        {"kind", "rounded"}, {"size", {100, 50}}, {"color", "#FFFFFF"}, {"slice", 10}};
    // An explicit "slice" is in the recipe's own units and is scaled too: 100x50 drawn at 300x150
    // is three times as large, so 10 becomes 30.
    EXPECT_EQ(platform::sliceBorderPx(sliced, 300, 150), 30);
    // A cell without a "slice" field has no border.
    EXPECT_EQ(platform::sliceBorderPx({{"kind", "cell"}, {"color", "#FFFFFF"}}, 64, 64), 0);
}

// The environment variable wins over the directory fixed at build time, so the same binary can be
// run against data kept elsewhere.
std::string dataDir() {
    const char* fromEnv = std::getenv("KESTRUNE_TEST_DATA");
    return fromEnv != nullptr ? fromEnv : KESTRUNE_DATA_DIR;
}

TEST_F(SpritePainter, EverySpriteOfTheGamePaintsCleanly) {
    std::ifstream file(dataDir() + "/sprites.json");
    // Stops here if the file can't be opened, because parsing an unreadable stream would throw and
    // hide the cause.
    ASSERT_TRUE(file.good());
    const json sprites = json::parse(file);
    std::vector<std::string> needed = {"cell_empty_dark",
                                       "cell_empty_light",
                                       "board_frame_dark",
                                       "board_frame_light",
                                       "button_primary",
                                       "button_secondary",
                                       "button_mode_classic",
                                       "button_mode_timer",
                                       "button_mode_hexa",
                                       "button_mode_bomb",
                                       "panel_dark",
                                       "panel_light",
                                       "bg_dark",
                                       "bg_light",
                                       "badge_circle",
                                       "particle_dot",
                                       "particle_star",
                                       "toggle_track",
                                       "toggle_knob",
                                       "bar_track",
                                       "bar_fill",
                                       "icon_play",
                                       "icon_settings",
                                       "icon_home",
                                       "icon_retry",
                                       "icon_trash",
                                       "icon_undo",
                                       "icon_share",
                                       "icon_trophy",
                                       "icon_star",
                                       "icon_sound",
                                       "icon_music",
                                       "icon_theme",
                                       "icon_language",
                                       "icon_close",
                                       "icon_clock",
                                       "icon_bomb",
                                       "icon_hexa",
                                       "icon_classic",
                                       "icon_pause",
                                       "icon_hand",
                                       "icon_help",
                                       "bomb_lit",
                                       "bomb_lit_warning",
                                       "badge_bomb",
                                       "badge_bomb_warning"};
    // Names below ten are padded to two digits: cell01 to cell09, then cell10.
    for (int i = 1; i <= 10; ++i) needed.push_back(i < 10 ? "cell0" + std::to_string(i) : "cell10");
    for (const std::string& name : needed) EXPECT_TRUE(sprites.contains(name)) << name;

    // Goes through everything in the file rather than the list above, so a newly added sprite is
    // painted and checked without touching this test.
    for (const auto& [name, recipe] : sprites.items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(recipe.contains("size"));
        // Half the natural size keeps the test quick; every length scales the same way.
        const int w = std::max(1, recipe["size"][0].get<int>() / 2);
        const int h = std::max(1, recipe["size"][1].get<int>() / 2);
        const Raster raster = platform::paintSprite(recipe, w, h, name);
        EXPECT_FALSE(isFallback(raster, w, h));
        EXPECT_GT(gfxtest::countPixels(raster, 48), 0);
        EXPECT_FALSE(gfxtest::warned(name));
    }
}

}  // namespace
