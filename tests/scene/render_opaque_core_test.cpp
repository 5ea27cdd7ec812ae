// Sprites are drawn as a copied opaque core and blended edges, and the background is left out
// where a solid picture covers it; the frame must be exactly the one a single blended copy of
// each sprite gives.

#include <gtest/gtest.h>

#include "platform/core/prefs_store.h"
#include "platform/gfx/raster.h"
#include "platform/render/frame_capture.h"
#include "platform/render/painter.h"
#include "support/game_fixture.h"

namespace {

class OpaqueCores : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        autoBoot_ = false;
        GameFixture::SetUp();
        platform::PrefsStore prefs(prefsFile());
        prefs.setInt("Classic_playedBefore", 1);  // straight to the board
        prefs.flush();
        boot();
    }
};

TEST_F(OpaqueCores, CopyingTheCoresChangesNoPixel) {
    ok("wait 0.3");  // input opens once the start-up check has run
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    ok("drag 0 4 4");
    ok("frames 6");  // mid-placement: cells, sparks and the board together
    struct Size {
        int w, h;
    } sizes[] = {{720, 1280}, {1440, 2560}, {600, 1066}};
    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        platform::FrameCapture split({720, 1280}, size.w, size.h);
        platform::FrameCapture whole({720, 1280}, size.w, size.h);
        whole.painter()->setCopyOpaqueCores(false);
        // Twice, as frames follow each other: the second finds every texture painted, so the
        // background is left out under the board as well.
        ASSERT_TRUE(split.render());
        ASSERT_TRUE(split.render());
        ASSERT_TRUE(whole.render());
        EXPECT_GT(split.painter()->opaqueCoreCount(), 5u);  // the split was really used
        const platform::Raster a = split.picture(), b = whole.picture();
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        size_t differ = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) differ += a.pixels[i] != b.pixels[i];
        EXPECT_EQ(differ, 0u);
    }
}

}  // namespace
