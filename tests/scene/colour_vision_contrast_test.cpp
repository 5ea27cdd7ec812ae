// Colour vision and contrast, measured on rendered frames. The block kinds under simulated
// protanopia, deuteranopia and tritanopia: with symbols on, every pair differs in its symbol;
// with symbols off, the pairs closer than a colour distance are reported. Every text of every
// screen, in both themes, against the pixels the frame draws behind it.

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "appearance/access_settings.h"
#include "appearance/theme_manager.h"
#include "platform/engine.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "unit/play/play_fixture.h"

namespace {

using Norvane::Kestrune::AccessSetting;
using Norvane::Kestrune::ThemeManager;
using play_testing::CellAddress;

// Mixing, averaging and luminance are done on these values; colours from a raster or a text pass
// through toLinear first.
struct Rgb {
    double r = 0, g = 0, b = 0;  // linear light, 0 to 1
};

double toLinear(double c) {
    // Undoes the sRGB curve: a straight line near black, a power above it. An input of 0.5 gives
    // about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double toGamma(double c) {
    // Clamped first, so pow is not handed a negative number and the result stays within 0 to 1.
    // The two branches meet at about 0.04045, the threshold in toLinear.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}
Rgb linearOf(uint32_t argb) {
    // The top byte, alpha, is ignored. 0xFF800000 has red 128, so 128 / 255 = 0.502, which becomes
    // about 0.216 in linear light.
    return {toLinear(((argb >> 16) & 0xFF) / 255.0), toLinear(((argb >> 8) & 0xFF) / 255.0),
            toLinear((argb & 0xFF) / 255.0)};
}
double luminance(const Rgb& c) {
    // The weights add up to 1, so white gives 1 and black 0. The input must be linear.
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}
double contrastRatio(double a, double b) {
    // The order of the arguments does not matter. Equal luminances give 1, and white on black
    // gives 1.05 / 0.05 = 21, the largest ratio.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
struct Vision {
    const char* name;
    // Row by row: three factors each for the new red, green and blue. Each row adds up to 1 within
    // rounding, so greys come through unchanged.
    std::array<double, 9> m;
};
const Vision kVisions[] = {
    {"protanopia",
     {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998}},
    {"deuteranopia",
     {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881}},
    {"tritanopia",
     {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900}},
};
Rgb simulate(const Vision& v, const Rgb& c) {
    const auto& m = v.m;
    // Some factors are negative or above 1, so a result can leave the range. Pure blue under
    // protanopia gets a red of -0.204868, which is clamped to 0.
    return {std::clamp(m[0] * c.r + m[1] * c.g + m[2] * c.b, 0.0, 1.0),
            std::clamp(m[3] * c.r + m[4] * c.g + m[5] * c.b, 0.0, 1.0),
            std::clamp(m[6] * c.r + m[7] * c.g + m[8] * c.b, 0.0, 1.0)};
}

// CIE L*a*b* (D65) of a linear colour, and the CIE76 distance.
std::array<double, 3> lab(const Rgb& c) {
    // Dividing by the white point brings white to about 1 on all three axes, which makes its
    // lightness 100 and its two colour axes about 0.
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    // The straight part replaces the cube root near zero, where that is very steep; both give
    // about 0.207 at the threshold. For black f is 16 / 116, so the lightness comes out as 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double deltaE(const Rgb& a, const Rgb& b) {
    const auto la = lab(a), lb = lab(b);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

// The end edges are exclusive: loops run from x0 up to but not including x1, and the same for y. A
// box whose end is not past its start holds no pixels.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class ColourVisionContrast : public play_testing::PlayFixture {
  protected:
    platform::Raster frame() {
        // Rendering must come before the picture is fetched. The raster is returned by value, so
        // callers can hold one frame while they take the next.
        EXPECT_TRUE(capture_->render());
        return capture_->picture();
    }
    // A node's rectangle in frame pixels, shrunk by `inset` (a fraction of each side).
    PixelBox boxOf(const platform::Node& n, double inset = 0) {
        const platform::Rect r = n.canvasRect();
        const auto& ui = platform::Engine::get().ui();
        // Canvas y grows upwards and screen y downwards, so the canvas corner at y + h becomes the
        // top left of the box.
        const platform::Vec2 a = ui.canvasToScreen({r.x, r.y + r.h});
        const platform::Vec2 b = ui.canvasToScreen({r.x + r.w, r.y});
        // With an inset of 0.08 a side of 100 pixels loses 8 at each end and keeps 84. Starts
        // round up and ends round down, so pixels cut by the edge stay out.
        const double dx = (b.x - a.x) * inset, dy = (b.y - a.y) * inset;
        return {static_cast<int>(std::ceil(a.x + dx)), static_cast<int>(std::ceil(a.y + dy)),
                static_cast<int>(std::floor(b.x - dx)), static_cast<int>(std::floor(b.y - dy))};
    }
    // The screen (a child of the UI root) a node belongs to.
    static platform::Node* screenOf(platform::Node& n) {
        platform::Node* p = &n;
        // Climbs until the parent is named Canvas or is the top of the tree, and returns the child
        // just below it. A node without a parent is returned as it is.
        while (p->parent() && p->parent()->parent() && p->parent()->name() != "Canvas")
            p = p->parent();
        return p;
    }
    bool coveredByAnotherScreen(platform::Node& n) {
        // Only the centre is tested. No hit, or a hit on the text's own screen, counts as
        // uncovered; another screen covers it only when its sibling index is higher.
        platform::Node* hit = platform::Engine::get().ui().hitTest(n.canvasRect().center());
        return hit && screenOf(*hit) != screenOf(n) &&
               screenOf(*hit)->siblingIndex() > screenOf(n)->siblingIndex();
    }
    void setTheme(bool dark) {
        ThemeManager::instance()->ToggleThemeStatus(dark);
        // Game time passes after the switch, so a caller's next frame is not taken in the very
        // step that changed the theme.
        ok("wait 0.5");
    }
    // Every block colour of the catalogue on the first row of the board.
    std::vector<std::string> showEveryBlockColour() {
        std::vector<std::string> sprites;
        const auto colours = testing_support::readDataJson("Board/BlockColors.json");
        for (const auto& c : colours["BlockColorData"]) sprites.push_back(c["Sprite"]);
        // Ten kinds to a row: index 7 is row 0, column 7, and index 13 is row 1, column 3.
        // cellNode uses the same arithmetic, so sprites[i] and cellNode(i) must stay in step.
        for (size_t i = 0; i < sprites.size(); ++i)
            fill({{static_cast<int>(i / 10), static_cast<int>(i % 10)}}, sprites[i]);
        return sprites;
    }
    platform::Node& cellNode(size_t i) {
        // Nothing is checked on the way to the block, so the cell must have been filled by
        // showEveryBlockColour first.
        return board().findBlock(static_cast<int>(i / 10), static_cast<int>(i % 10))->block->node();
    }
};

TEST_F(ColourVisionContrast, BlockKindsDifferInTheirSymbolUnderEverySimulatedColourVision) {
    startGame();
    const std::vector<std::string> sprites = showEveryBlockColour();
    ASSERT_GE(sprites.size(), 10u);
    for (const bool dark : {true, false}) {
        setTheme(dark);
        Norvane::Kestrune::setAccessSetting(AccessSetting::Shapes, false);
        // The two frames show the same board and theme with only the symbol setting changed, so a
        // pixel that differs belongs to a symbol. A move or wait between them would break that.
        const platform::Raster plain = frame();
        Norvane::Kestrune::setAccessSetting(AccessSetting::Shapes, true);
        const platform::Raster marked = frame();
        Norvane::Kestrune::setAccessSetting(AccessSetting::Shapes, false);
        for (const Vision& v : kVisions) {
            // Each kind's symbol: the pixels where symbols on and off differ, as this vision
            // sees both.
            std::vector<std::vector<bool>> masks;
            std::vector<Rgb> faces;
            for (size_t i = 0; i < sprites.size(); ++i) {
                // Leaves out the outer 8 percent on each side, so the rim of the block and its
                // neighbours do not enter the mask.
                const PixelBox box = boxOf(cellNode(i), 0.08);
                std::vector<bool> mask;
                Rgb face;
                int faceCount = 0, symbolPixels = 0;
                for (int y = box.y0; y < box.y1; ++y)
                    for (int x = box.x0; x < box.x1; ++x) {
                        const Rgb a = simulate(v, linearOf(plain.at(x, y)));
                        const Rgb b = simulate(v, linearOf(marked.at(x, y)));
                        // The largest change in any one channel decides, measured on gamma values.
                        // The limit of 0.2 is about 51 steps of 255.
                        const double d = std::max({std::fabs(toGamma(a.r) - toGamma(b.r)),
                                                   std::fabs(toGamma(a.g) - toGamma(b.g)),
                                                   std::fabs(toGamma(a.b) - toGamma(b.b))});
                        mask.push_back(d > 0.2);
                        symbolPixels += d > 0.2 ? 1 : 0;
                        // The middle of the plain face stands for the kind's colour.
                        const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
                        // Averages up to 9 by 9 pixels around the middle. A box that holds pixels
                        // also holds its own middle, so faceCount is then at least 1 for the
                        // division below.
                        if (std::abs(x - cx) <= 4 && std::abs(y - cy) <= 4) {
                            face.r += a.r, face.g += a.g, face.b += a.b;
                            ++faceCount;
                        }
                    }
                // The symbol must cover more than a twentieth of the box. In a box of 84 by 84, or
                // 7056 pixels, that is at least 353.
                EXPECT_GT(symbolPixels, static_cast<int>(mask.size() / 20))
                    << sprites[i] << " shows a symbol a " << v.name << " eye can see";
                masks.push_back(mask);
                faces.push_back({face.r / faceCount, face.g / faceCount, face.b / faceCount});
            }
            std::ostringstream close;
            int closePairs = 0;
            for (size_t i = 0; i < masks.size(); ++i)
                for (size_t j = i + 1; j < masks.size(); ++j) {
                    size_t both = 0, either = 0;
                    // Boxes are rounded to whole pixels and may differ in size, so the comparison
                    // stops at the end of the shorter mask.
                    const size_t n = std::min(masks[i].size(), masks[j].size());
                    for (size_t p = 0; p < n; ++p) {
                        both += masks[i][p] && masks[j][p];
                        either += masks[i][p] || masks[j][p];
                    }
                    // Shared pixels over pixels set in either mask. Two symbols of 300 pixels
                    // sharing 200 give 200 / 400 = 0.5 and pass; sharing 270 gives 270 / 330 =
                    // 0.82 and fails. Two empty masks count as identical, so they fail too.
                    const double overlap = either ? static_cast<double>(both) / either : 1.0;
                    EXPECT_LT(overlap, 0.75) << sprites[i] << " and " << sprites[j]
                                             << " carry symbols too alike for " << v.name;
                    const double de = deltaE(faces[i], faces[j]);
                    // Close colours are only listed, with their distance, and do not fail the
                    // test; the symbol check above is the one that must hold.
                    if (de < 12.0) {
                        close << " " << sprites[i] << "/" << sprites[j] << " " << de;
                        ++closePairs;
                    }
                }
            // Without symbols these pairs are told apart by colour alone, and barely.
            std::cout << "[colour vision] " << (dark ? "dark" : "light") << " " << v.name
                      << ": pairs under delta E 12 without symbols: " << closePairs << close.str()
                      << "\n";
        }
    }
}

// A screen as a script reaches it, on fresh prefs.
struct Screen {
    const char* name;
    // Script commands run in order after the introductions are skipped and the theme is set. An
    // empty list leaves the main menu showing.
    std::vector<std::string> steps;
};

TEST_F(ColourVisionContrast, EveryTextOfEveryScreenStandsOutFromWhatIsBehindIt) {
    const std::vector<Screen> screens = {
        {"main menu", {}},
        {"settings", {"click OnMenuButtonPressed", "wait 1.2"}},
        {"accessibility",
         {"click OnMenuButtonPressed", "wait 1.2", "click OnAccessButtonPressed", "wait 1.2"}},
        {"quit question", {"key escape", "wait 1"}},
        {"play", {"click OnPlayClassicButtonPressed", "wait 0.8", "drag 0 4 4", "wait 1"}},
        {"play settings",
         {"click OnPlayClassicButtonPressed", "wait 1.2", "click OnMenuButtonPressed", "wait 1.2"}},
        {"timer", {"click OnPlayTimerButtonPressed", "wait 1"}},
        {"leaderboard",
         {"click OnMenuButtonPressed", "wait 1.2", "click OnLeaderBoardButtonPressed", "wait 1.2"}},
        {"achievements",
         {"click OnMenuButtonPressed", "wait 1.2", "click OnAchievementsButtonPressed",
          "wait 1.2"}},
        {"about",
         {"click OnMenuButtonPressed", "wait 1.2", "click OnAboutButtonPressed", "wait 1.2"}},
    };
    int measured = 0;
    for (const bool dark : {true, false}) {
        for (const Screen& screen : screens) {
            // Each screen starts from a fresh boot, so its steps can assume the main menu and
            // nothing left by the screen before.
            bootFresh();
            skipIntroductions();
            ok("wait 0.3");
            setTheme(dark);
            for (const std::string& step : screen.steps) ok(step);
            ok("wait 1");
            // The painter's own knowledge: each visible text's colour and place; then the frame
            // drawn without the texts gives what lies behind each.
            struct Shown {
                // A borrowed pointer, good only while the scene keeps the component. No script
                // step runs between collecting the texts and the last use.
                platform::Text* text;
                platform::Color color;
            };
            std::vector<Shown> shown;
            platform::Engine::get().scene().root().visit([&](platform::Node& n) {
                auto* t = n.getComponent<platform::Text>();
                // Skips texts that draw nothing, and those that are partly see-through: their
                // pixels would be a blend, so the stored colour would not be what the player sees.
                if (!t || !t->isActiveAndEnabled() || t->text.empty() || t->color.a < 0.99f) return;
                // The walk starts at the node itself and goes up to the root, since one faded
                // group anywhere above is enough to fade the text.
                for (platform::Node* p = &n; p; p = p->parent())
                    if (auto* g = p->getComponent<platform::CanvasGroup>(); g && g->alpha < 0.99f)
                        return;
                // A text under another screen's dim or panel is not there to be read.
                if (coveredByAnotherScreen(n)) return;
                shown.push_back({t, t->color});
            });
            // Only the alpha is set to zero and the texts stay enabled. All are hidden before the
            // single frame is drawn, and the saved colours go back right after it.
            for (Shown& s : shown) s.text->color.a = 0.f;
            const platform::Raster behind = frame();
            for (Shown& s : shown) s.text->color = s.color;
            for (const Shown& s : shown) {
                // Keeps the middle 60 percent of each side, where the letters are more likely to
                // sit than at the edges of the text's rectangle.
                const PixelBox box = boxOf(s.text->node(), 0.2);
                std::vector<double> lums;
                // Limits the box to the frame, so no pixel outside the raster is read; a text
                // wholly outside ends up with an empty list.
                for (int y = std::max(0, box.y0); y < std::min(behind.height, box.y1); ++y)
                    for (int x = std::max(0, box.x0); x < std::min(behind.width, box.x1); ++x)
                        lums.push_back(luminance(linearOf(behind.at(x, y))));
                if (lums.empty()) continue;  // off screen
                std::sort(lums.begin(), lums.end());
                // The median, so a few odd pixels such as an edge or an icon do not shift the
                // background. For an even count it is the upper of the two middle values: index 3
                // of 6.
                const double back = lums[lums.size() / 2];
                // Text colours already run from 0 to 1, so there is no division by 255 here,
                // unlike in linearOf.
                const Rgb fore{toLinear(s.color.r), toLinear(s.color.g), toLinear(s.color.b)};
                const double ratio = contrastRatio(luminance(fore), back);
                const float px = s.text->fontSize;
                // Large text may have less contrast: bold at 20 needs 3.0, plain at 20 needs 4.5.
                // A text of luminance 0.2 on white has 1.05 / 0.25 = 4.2, enough for the first but
                // not the second.
                const bool large = px >= 24.f || (s.text->bold && px >= 18.66f);
                const double needed = large ? 3.0 : 4.5;
                ++measured;
                EXPECT_GE(ratio, needed)
                    << screen.name << " (" << (dark ? "dark" : "light") << "): \"" << s.text->text
                    << "\" at " << s.text->node().path();
            }
        }
    }
    std::cout << "[contrast] texts measured: " << measured << "\n";
    // Guards against an empty pass: if the filters dropped nearly every text, no contrast check
    // would fail. The total is over ten screens in two themes.
    EXPECT_GT(measured, 100);
}

}  // namespace
