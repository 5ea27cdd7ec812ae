// Unscaled copies are composited by our own rows straight into the target, and a frame redraws
// only where it differs from the last; every frame must still be exactly the one SDL's renderer
// draws alone, from scratch, whatever is on screen and however large.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/raster.h"
#include "platform/render/frame_capture.h"
#include "platform/render/painter.h"
#include "unit/play/play_fixture.h"

namespace {

size_t differingPixels(const platform::Raster& a, const platform::Raster& b, int width,
                       std::string* where) {
    if (a.pixels.size() != b.pixels.size()) return a.pixels.size() + b.pixels.size();
    size_t differ = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i] && differ++ == 0)
            *where = "first at x " + std::to_string(i % size_t(width)) + ", y " +
                     std::to_string(i / size_t(width));
    return differ;
}

class DirectDrawing : public play_testing::PlayFixture {
  protected:
    // The live screen drawn both ways at each size; the number of pixels that differ.
    void expectSamePictures(const std::string& what) {
        struct Size {
            int w, h;
        } sizes[] = {{720, 1280}, {1440, 2560}, {600, 1066}, {900, 1200}};  // the last letterboxed
        for (Size size : sizes) {
            SCOPED_TRACE(what + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
            platform::FrameCapture direct({720, 1280}, size.w, size.h);
            platform::FrameCapture sdl({720, 1280}, size.w, size.h);
            sdl.painter()->setDirectDrawing(false);
            // The second frame finds every texture painted, as frames in play do; it is drawn
            // whole, not just where it differs from the first.
            ASSERT_TRUE(direct.render());
            const size_t firstFrame = direct.painter()->directDrawCount();
            direct.painter()->invalidate();
            ASSERT_TRUE(direct.render());
            ASSERT_TRUE(sdl.render());
            EXPECT_GT(direct.painter()->directDrawCount() - firstFrame, 5u)
                << "our rows were really used";
            EXPECT_EQ(sdl.painter()->directDrawCount(), 0u);
            std::string where;
            EXPECT_EQ(differingPixels(direct.picture(), sdl.picture(), size.w, &where), 0u)
                << where;
        }
    }
};

TEST_F(DirectDrawing, FramesMatchSdlsOwnDrawing) {
    startGame({"Line4V", "Square2", "Dot"});
    std::vector<std::string> rows(10, std::string(10, '.'));
    for (int r = 1; r <= 4; ++r) rows[static_cast<size_t>(r)] = ".#########";
    fillPicture(rows);
    ok("frames 2");
    expectSamePictures("a quiet board with a full tray");
    ok("drag 0 1 0");
    ok("frames 8");
    expectSamePictures("four lines clearing, with sparks");
    ok("wait 0.5");
    expectSamePictures("the praise word and the points, fading");
    ok("click OnMenuButtonPressed");
    ok("frames 4");
    expectSamePictures("the settings menu sliding in over a dimmed board");
}

TEST_F(DirectDrawing, FramesRedrawnInPartMatchFramesDrawnWhole) {
    struct Size {
        int w, h;
    } sizes[] = {{720, 1280}, {900, 1200}};  // the second letterboxed
    std::vector<std::unique_ptr<platform::FrameCapture>> live, whole;
    for (Size size : sizes) {
        live.push_back(
            std::make_unique<platform::FrameCapture>(platform::Vec2{720, 1280}, size.w, size.h));
        whole.push_back(
            std::make_unique<platform::FrameCapture>(platform::Vec2{720, 1280}, size.w, size.h));
    }
    long partFrames = 0, redrawn = 0, drawn = 0;
    auto compare = [&](const std::string& what) {
        for (size_t k = 0; k < live.size(); ++k) {
            SCOPED_TRACE(what + " at " + std::to_string(sizes[k].w) + "x" +
                         std::to_string(sizes[k].h));
            ASSERT_TRUE(live[k]->render());
            whole[k]->painter()->invalidate();
            ASSERT_TRUE(whole[k]->render());
            const platform::Painter& p = *live[k]->painter();
            if (p.redrewInPart()) ++partFrames;
            for (const SDL_Rect& r : p.damage()) redrawn += long(r.w) * r.h;
            drawn += long(sizes[k].w) * sizes[k].h;
            std::string where;
            EXPECT_EQ(differingPixels(live[k]->picture(), whole[k]->picture(), sizes[k].w, &where),
                      0u)
                << where;
        }
    };
    startGame({"Line4V", "Square2", "Dot"});
    std::vector<std::string> rows(10, std::string(10, '.'));
    for (int r = 1; r <= 4; ++r) rows[static_cast<size_t>(r)] = ".#########";
    fillPicture(rows);
    compare("the board filled");
    compare("nothing changed");
    // A piece picked up, carried and dropped: four lines clear with sparks, praise and points.
    ok("drag 0 1 0");
    partFrames = redrawn = drawn = 0;
    for (int frame = 0; frame < 50; ++frame) {
        ok("frames 1");
        compare("frame " + std::to_string(frame) + " of the clear");
    }
    // The clear moves a fifth of the screen at most: most of each frame stays as it was.
    EXPECT_EQ(partFrames, 50 * long(live.size()));
    EXPECT_LT(redrawn, drawn / 3);
    ok("click OnMenuButtonPressed");
    for (int frame = 0; frame < 12; ++frame) {
        ok("frames 2");
        compare("the settings menu, frame " + std::to_string(frame * 2));
    }
    ok("key escape");
    ok("frames 3");
    compare("the menu closing");
}

}  // namespace
