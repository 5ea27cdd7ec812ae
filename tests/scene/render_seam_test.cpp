// Nine-sliced pictures drawn at window sizes that scale the screen by odd factors: the slices
// must meet without hairline seams.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/sprite_painter.h"
#include "platform/render/frame_capture.h"
#include "platform/render/painter.h"
#include "platform/render/stage.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "support/game_fixture.h"

namespace {

using platform::Image;
using platform::Node;
using platform::Raster;

struct WindowSize {
    int w, h;
};
// 529 x 942 is what a 1080-line display opens; the others are common odd scales.
constexpr WindowSize kSizes[] = {{540, 960}, {600, 1066}, {529, 942}};

// Signed brightness step between two pixels (sum of the colour channels).
int step(uint32_t a, uint32_t b) {
    auto sum = [](uint32_t p) {
        return static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) +
               static_cast<int>(p & 0xFF);
    };
    return sum(a) - sum(b);
}

// A line of pixels standing out from both neighbours, the same way, along most of its length.
bool standsOut(const std::vector<uint32_t>& before, const std::vector<uint32_t>& line,
               const std::vector<uint32_t>& after) {
    constexpr int kThreshold = 24;
    size_t count = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        int a = step(line[i], before[i]), b = step(line[i], after[i]);
        if (std::abs(a) > kThreshold && std::abs(b) > kThreshold && (a > 0) == (b > 0)) ++count;
    }
    return !line.empty() && count * 10 >= line.size() * 7;
}

struct Box {
    int x0, y0, x1, y1;  // half-open, pixels
};

// Columns (across the middle rows) and rows (across the middle columns) of the box that stand
// out; the outer margin, where the picture's own edges and border run, is left out.
std::vector<std::string> seamsIn(const Raster& frame, const Box& b) {
    std::vector<std::string> seams;
    const int mx = 2 + (b.x1 - b.x0) * 6 / 100, my = 2 + (b.y1 - b.y0) * 6 / 100;
    auto column = [&](int x, int yFrom, int yTo) {
        std::vector<uint32_t> v;
        for (int y = yFrom; y < yTo; ++y) v.push_back(frame.at(x, y));
        return v;
    };
    auto row = [&](int y, int xFrom, int xTo) {
        std::vector<uint32_t> v;
        for (int x = xFrom; x < xTo; ++x) v.push_back(frame.at(x, y));
        return v;
    };
    const int yq0 = b.y0 + (b.y1 - b.y0) / 4, yq1 = b.y1 - (b.y1 - b.y0) / 4;
    for (int x = b.x0 + mx; x < b.x1 - mx; ++x)
        if (standsOut(column(x - 1, yq0, yq1), column(x, yq0, yq1), column(x + 1, yq0, yq1)))
            seams.push_back("column " + std::to_string(x));
    const int xq0 = b.x0 + (b.x1 - b.x0) / 4, xq1 = b.x1 - (b.x1 - b.x0) / 4;
    for (int y = b.y0 + my; y < b.y1 - my; ++y)
        if (standsOut(row(y - 1, xq0, xq1), row(y, xq0, xq1), row(y + 1, xq0, xq1)))
            seams.push_back("row " + std::to_string(y));
    return seams;
}

// The part of the picture's rectangle its body covers: the picture painted whole at the drawn
// size, trimmed to where it is about as opaque as at its centre, through its middle. Seams show
// there; its own anti-aliased edges, lip and shadow around it are left out.
Box solidBody(const Image& image, const SDL_FRect& rect) {
    const int x0 = static_cast<int>(std::lround(rect.x)),
              y0 = static_cast<int>(std::lround(rect.y));
    const int w = static_cast<int>(std::lround(rect.x + rect.w)) - x0,
              h = static_cast<int>(std::lround(rect.y + rect.h)) - y0;
    const nlohmann::json* all = platform::Engine::get().resources().json("sprites");
    if (!all || !all->contains(image.sprite) || w < 16 || h < 16) return {0, 0, 0, 0};
    const Raster whole = platform::paintSprite(all->at(image.sprite), w, h);
    // A translucent picture's body is where it is about as opaque as at its centre (a face may
    // fade from top to bottom); its border and soft edges differ more.
    const int body = platform::alphaOf(whole.at(w / 2, h / 2));
    const int tolerance = body == 255 ? 0 : 20;
    auto solid = [&](int x, int y) {
        return body > 0 && std::abs(platform::alphaOf(whole.at(x, y)) - body) <= tolerance;
    };
    int top = h / 2, bottom = h / 2, left = w / 2, right = w / 2;
    while (top > 0 && solid(w / 2, top - 1)) --top;
    while (bottom + 1 < h && solid(w / 2, bottom + 1)) ++bottom;
    while (left > 0 && solid(left - 1, h / 2)) --left;
    while (right + 1 < w && solid(right + 1, h / 2)) ++right;
    return {x0 + left + 1, y0 + top + 1, x0 + right, y0 + bottom};
}

class NineSliceSeams : public testing_support::GameFixture,
                       public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        autoBoot_ = false;
        GameFixture::SetUp();
        platform::PrefsStore prefs(prefsFile());
        prefs.setInt("isDarkTheme", GetParam() ? 1 : 0);  // 1 = light
        prefs.flush();
        boot();
        ok("wait 1");
    }

    // Renders the screen into windows of every size with only the sliced pictures shown (texts
    // and icons over them would hide or fake a seam), and lists the seams found.
    // Only pictures below `under` are looked at: the topmost screen, not what it covers.
    std::vector<std::string> seamsOnScreen(const std::string& what, const std::string& under) {
        std::vector<Image*> sliced;
        std::vector<platform::Component*> hidden;
        platform::findCanvas()->visit([&](Node& n) {
            for (auto& c : n.components()) {
                auto* g = dynamic_cast<platform::Graphic*>(c.get());
                if (!g || !g->enabled()) continue;
                auto* image = dynamic_cast<Image*>(g);
                if (image && image->type == Image::Type::Sliced) {
                    if (n.activeInHierarchy() && n.path().rfind("Canvas/" + under + "/", 0) == 0)
                        sliced.push_back(image);
                } else {
                    g->setEnabled(false);
                    hidden.push_back(g);
                }
            }
        });
        std::vector<std::string> found;
        size_t checked = 0;
        for (WindowSize size : kSizes) {
            platform::FrameCapture capture({720, 1280}, size.w, size.h);
            EXPECT_TRUE(capture.render());
            const Raster frame = capture.picture();
            for (Image* image : sliced) {
                auto p = capture.painter()->place(image->node());
                Box b = solidBody(*image, p.rect);
                if (b.x0 < 1 || b.y0 < 1 || b.x1 >= frame.width || b.y1 >= frame.height ||
                    b.x1 - b.x0 < 16 || b.y1 - b.y0 < 16)
                    continue;
                ++checked;
                for (const std::string& seam : seamsIn(frame, b))
                    found.push_back(what + " at " + std::to_string(size.w) + "x" +
                                    std::to_string(size.h) + ": " + image->node().path() + " (" +
                                    image->sprite + ") " + seam);
            }
        }
        for (auto* c : hidden) c->setEnabled(true);
        EXPECT_GE(checked, 3u) << what << ": too few sliced pictures on screen";
        return found;
    }
};

TEST_P(NineSliceSeams, MenuAndLanguagePopupHaveNoSeamsAtOddWindowSizes) {
    std::vector<std::string> seams = seamsOnScreen("main menu", "MainScreen");
    ok("click BtnTrans");
    ok("wait 1");
    for (const std::string& s : seamsOnScreen("language popup", "TranslationManager/Popup"))
        seams.push_back(s);
    std::string list;
    for (size_t i = 0; i < seams.size() && i < 12; ++i) list += "\n  " + seams[i];
    EXPECT_TRUE(seams.empty()) << seams.size() << " seams:" << list;
}

INSTANTIATE_TEST_SUITE_P(Themes, NineSliceSeams, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
