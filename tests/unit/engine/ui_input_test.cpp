/*
 * Feeds screen-space presses, moves and releases to the UI dispatcher and compares the exact
 * sequence of events the elements receive. The fixture builds a canvas with a one-to-one screen
 * mapping, and each target carries an image and a spy that writes into one shared log. Because the
 * log is shared, it shows both which element was chosen and the order of its events. A test that
 * runs several gestures clears the log between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/ui_dispatcher.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"

namespace {

using platform::Node;
using platform::PointerEvent;
using platform::Vec2;

// Records the pointer events it receives, tagged with its node's name.
class PointerSpy : public platform::Component,
                   public platform::PointerDownHandler,
                   public platform::PointerUpHandler,
                   public platform::PointerClickHandler,
                   public platform::DragHandler {
  public:
    explicit PointerSpy(std::vector<std::string>* log) : log_(log) {}
    void onPointerDown(const PointerEvent&) override { log_->push_back(node().name() + ":down"); }
    // A release that was called off is logged under another word, so a test can tell it from a
    // real one. The end of a drag below does the same.
    void onPointerUp(const PointerEvent& e) override {
        log_->push_back(node().name() + (e.cancelled ? ":cancelled" : ":up"));
    }
    void onPointerClick(const PointerEvent&) override { log_->push_back(node().name() + ":click"); }
    void onBeginDrag(const PointerEvent&) override { log_->push_back(node().name() + ":begin"); }
    void onDrag(const PointerEvent&) override { log_->push_back(node().name() + ":drag"); }
    void onEndDrag(const PointerEvent& e) override {
        log_->push_back(node().name() + (e.cancelled ? ":end-cancelled" : ":end"));
    }

  private:
    // Not owned; it belongs to the fixture and is shared by all the targets.
    std::vector<std::string>* log_;
};

class UiInput : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        // The base fixture goes first, because the engine used on the next line has to exist by
        // then.
        EngineFixture::SetUp();
        Node& root = engine_->scene().root();
        root.rect().sizeDelta = {720, 1280};
        canvas = spawn("Canvas");
        // Anchors at opposite corners with no extra size stretch the canvas over the whole 720 x
        // 1280 root.
        canvas->rect().anchorMin = {0, 0};
        canvas->rect().anchorMax = {1, 1};
        canvas->rect().sizeDelta = {0, 0};
        // Both sizes are equal, so a distance in screen pixels is the same distance on the canvas.
        engine_->ui().setScreenMapping({720, 1280}, {720, 1280});
        engine_->ui().setCanvasRoot(canvas);
    }
    // A 200 x 200 target centred at screen (cx, cy).
    Node* target(const std::string& name, float cx, float cy) {
        Node* n = canvas->addChild(std::make_unique<Node>(name));
        n->rect().sizeDelta = {200, 200};
        // Screen positions count from the top left with y down, while these count from the canvas
        // centre with y up. Screen (400, 640) becomes (40, 0), and (360, 540) would become (0,
        // 100).
        n->rect().anchoredPosition = {cx - 360, 640 - cy};
        n->addComponent<platform::Image>();
        n->addComponent<PointerSpy>(&log);
        return n;
    }
    Node* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(UiInput, TopmostElementTakesThePressAndAClickNeedsTheReleaseOverIt) {
    target("below", 360, 640);
    target("above", 400, 640);  // drawn later, overlaps the first
    auto& ui = engine_->ui();
    // The targets span x 260 to 460 and 300 to 500, so 380 lies in both, and the one added later
    // must win. The 270 used further down lies in the first alone.
    ui.pointerDown({380, 640});
    ui.pointerUp({382, 641});
    EXPECT_EQ(log, (std::vector<std::string>{"above:down", "above:up", "above:click"}));
    log.clear();
    ui.pointerDown({270, 640});  // only "below" is here
    ui.pointerUp({650, 100});    // released elsewhere: no click
    EXPECT_EQ(log, (std::vector<std::string>{"below:down", "below:up"}));
}

TEST_F(UiInput, DragStartsPastTheThresholdAndEndsOnRelease) {
    target("piece", 360, 640);
    auto& ui = engine_->ui();
    ui.pointerDown({360, 640});
    ui.pointerMove({365, 640});  // under the threshold: still a press
    // Now 20 px across and 40 px up from the press, about 45 px in all. The move that crosses the
    // threshold delivers both the begin and a first drag.
    ui.pointerMove({380, 600});
    ui.pointerMove({390, 500});
    ui.pointerUp({390, 500});
    // The release comes before the end of the drag, and no click follows although the pointer was
    // lifted over the piece.
    EXPECT_EQ(log, (std::vector<std::string>{"piece:down", "piece:begin", "piece:drag",
                                             "piece:drag", "piece:up", "piece:end"}));
}

TEST_F(UiInput, SwitchedOffDispatcherAndNonBlockingGroupsDeliverNothing) {
    Node* t = target("button", 360, 640);
    auto& ui = engine_->ui();
    ui.setEnabled(false);
    ui.pointerDown({360, 640});
    ui.pointerUp({360, 640});
    EXPECT_TRUE(log.empty());
    ui.setEnabled(true);
    // The dispatcher is on again here, so the silence that follows comes from the group alone; the
    // hit test at the end confirms that nothing is found at that point.
    t->addComponent<platform::CanvasGroup>()->blocksRaycasts = false;
    ui.pointerDown({360, 640});
    ui.pointerUp({360, 640});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ui.hitTest(ui.screenToCanvas({360, 640})), nullptr);
}

// Switching the dispatcher off, or calling the press off, mid-drag: the element hears a cancelled
// release and drag end, never a click, and the rest of the gesture goes nowhere.
TEST_F(UiInput, APressCalledOffEndsAsCancelledAndItsReleaseGoesNowhere) {
    target("piece", 360, 640);
    auto& ui = engine_->ui();
    // Both ways of ending the press must leave the same log, so one expectation serves the two
    // rounds.
    for (bool switchOff : {true, false}) {
        SCOPED_TRACE(switchOff ? "switched off" : "called off");
        log.clear();
        ui.pointerDown({360, 640});
        ui.pointerMove({380, 600});
        if (switchOff)
            ui.setEnabled(false);
        else
            ui.cancelPress();
        EXPECT_FALSE(ui.pointerHeld());
        // Switched on again before the rest of the gesture, so that the later move and release are
        // ignored because the press is gone, not because the dispatcher is off.
        ui.setEnabled(true);
        ui.pointerMove({390, 500});
        ui.pointerUp({360, 640});
        EXPECT_EQ(log, (std::vector<std::string>{"piece:down", "piece:begin", "piece:drag",
                                                 "piece:cancelled", "piece:end-cancelled"}));
    }
    log.clear();
    ui.cancelPress();  // nothing held: nothing to call off
    EXPECT_TRUE(log.empty());
}

}  // namespace
