// Every notice the play screen can show at once (a toast, the achievement notice, praise, the
// combo count, the board-clear celebration, the new-best pill and the floating points) must
// leave the header's pixels alone and never overlap another notice.

#include "platform/ui/overlay_lane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/input/ui_dispatcher.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/toast.h"
#include "unit/play/play_fixture.h"

namespace {

using platform::Node;
using platform::Rect;
using platform::Vec2;

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class OverlayLaneTest : public play_testing::PlayFixture {
  protected:
    OverlayLaneTest() { autoBoot_ = false; }

    Node& content() { return *play().node().find("GamePlay-Content"); }

    // The lowest screen row (pixels, y down) that the header's parts reach.
    int headerBottomPx() {
        Node* header = play().node().find("Header");
        float low = std::numeric_limits<float>::max();
        header->visit([&](Node& n) {
            if (&n == header || !n.activeInHierarchy() || n.rect().sizeDelta.y <= 0.f) return;
            low = std::min(low, n.canvasRect().y);
        });
        const Vec2 screen = platform::Engine::get().ui().canvasToScreen({0.f, low});
        return static_cast<int>(screen.y + 1.f);
    }

    // The frame with what may carry notices (the lane, the effects zone) drawn and hidden.
    std::pair<platform::Raster, platform::Raster> renderWithAndWithout() {
        std::vector<platform::CanvasGroup*> groups;
        for (Node* n : {&platform::OverlayLane::find()->node(), content().find("AnimeZone")}) {
            auto* g = n->getComponent<platform::CanvasGroup>();
            groups.push_back(g ? g : n->addComponent<platform::CanvasGroup>());
        }
        capture_->render();
        platform::Raster with = capture_->picture();
        for (auto* g : groups) g->alpha = 0.f;
        capture_->render();
        platform::Raster without = capture_->picture();
        for (auto* g : groups) g->alpha = 1.f;
        return {with, without};
    }
};

TEST_F(OverlayLaneTest, EveryNoticeAtOnceLeavesTheHeaderAloneAndNoTwoOverlap) {
    for (const Vec2 size : {Vec2{540, 960}, Vec2{720, 1558}}) {
        SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
        platform::Options options;
        options.screenSize = size;
        bootFresh(options);
        platform::Engine::get().prefs().setInt("bestscore_classic", 50);
        startGame({"Square2", "Dot", "Dot"});
        // The two top rows full but for their first two cells: the square clears both and
        // empties the board (praise, board clear, new best, the first-clear achievement).
        fillPicture({"..########", "..########"});
        ok("drag 0 0 0");
        ok("wait 0.4");
        // A clear on the next move too: the combo count.
        fillPicture({".#########"});
        ok("drag 1 0 0");
        ok("frames 6");
        platform::showToast("Copied to the clipboard", "", nullptr);

        const int headerPx = headerBottomPx();
        ASSERT_GT(headerPx, 0);
        std::vector<std::string> kindsSeen;
        int changedPx = 0;
        for (int frame = 0; frame < 240 && changedPx == 0; frame += 3) {
            auto [with, without] = renderWithAndWithout();
            for (int y = 0; y < headerPx && changedPx == 0; ++y)
                for (int x = 0; x < with.width; ++x)
                    if (with.at(x, y) != without.at(x, y)) {
                        ADD_FAILURE() << "a notice draws over the header at (" << x << ", " << y
                                      << ") in frame " << frame;
                        ++changedPx;
                        break;
                    }
            // The notices on screen, pairwise apart.
            std::vector<Node*> shown;
            for (const auto& child : platform::OverlayLane::find()->node().children())
                if (child->activeSelf() && !child->destroyPending()) shown.push_back(child.get());
            for (Node* n : shown)
                if (std::find(kindsSeen.begin(), kindsSeen.end(), n->name()) == kindsSeen.end())
                    kindsSeen.push_back(n->name());
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(overlap(shown[i]->canvasRect(), shown[j]->canvasRect()))
                        << shown[i]->name() << " overlaps " << shown[j]->name() << " in frame "
                        << frame;
            ok("frames 3");
        }
        std::sort(kindsSeen.begin(), kindsSeen.end());
        EXPECT_EQ(kindsSeen,
                  (std::vector<std::string>{"AchievementToast", "BoardClear", "ComboCount",
                                            "NewBest", "PraiseWord", "Toast"}));
    }
}

}  // namespace
