/*
 * Pins down when a scene calls component hooks, when destroyed nodes disappear, and how handles
 * and path lookups behave. Spy components write each hook to a shared log, and the tests compare
 * that log before and after running frames. Activation takes effect immediately, while start,
 * update and destruction wait for a frame. The last test checks that a pending start keeps the
 * engine busy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "support/engine_fixture.h"

namespace {

using platform::Component;
using platform::Handle;
using platform::Node;

// Records every lifecycle call it receives, in order.
class Spy : public Component {
  public:
    explicit Spy(std::vector<std::string>* log) : log_(log) {}
    void awake() override { log_->push_back("awake"); }
    void onEnable() override { log_->push_back("enable"); }
    void start() override { log_->push_back("start"); }
    void update(float) override { log_->push_back("update"); }
    void onDisable() override { log_->push_back("disable"); }
    void onDestroy() override { log_->push_back("destroy"); }

  private:
    // Borrowed, and written to as late as onDestroy, so the vector must outlive the component.
    std::vector<std::string>* log_;
};

// The log outlives the engine, whose teardown still reports to the spies.
class SceneLifecycle : public testing_support::EngineFixture {
  protected:
    std::vector<std::string> log;
};

TEST_F(SceneLifecycle, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    Node* n = spawn("n");
    n->addComponent<Spy>(&log);
    // The node is already active in the scene, so both hooks run inside addComponent, before any
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
    frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update", "update"}));
    n->setActive(false);
    frames(1);  // an inactive node gets no updates
    n->setActive(true);
    // The log now ends update, disable, enable. This shows that the inactive frame added no update
    // and that reactivation repeats neither awake nor start.
    EXPECT_EQ(log.back(), "enable");
    EXPECT_EQ(log[log.size() - 2], "disable");
}

TEST_F(SceneLifecycle, InactiveSubtreeIsNotAwokenUntilActivated) {
    auto detached = std::make_unique<Node>("child");
    detached->addComponent<Spy>(&log);
    // A node outside the scene gets no hooks, even though it is active itself.
    EXPECT_TRUE(log.empty());
    Node* parent = spawn("parent");
    parent->setActive(false);
    Node* child = parent->addChild(std::move(detached));
    // Joining the scene below an inactive parent is still not enough; the hooks wait until the
    // whole chain is active.
    EXPECT_TRUE(log.empty());
    parent->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(SceneLifecycle, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    Node* n = spawn("doomed");
    Node* child = n->addChild(std::make_unique<Node>("child"));
    auto* spy = child->addComponent<Spy>(&log);
    Handle<Node> nodeHandle(n);
    Handle<Node> childHandle(child);
    Handle<Spy> spyHandle(spy);
    // Called on the parent only; the child and its component go with it.
    n->destroy();
    // Still there until the frame ends: code later in the same frame may still use it.
    EXPECT_TRUE(nodeHandle);
    EXPECT_EQ(spyHandle.get(), spy);
    // From here on n, child and spy dangle, and only the handles may be asked.
    frames(1);
    EXPECT_FALSE(nodeHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(spyHandle);
    EXPECT_EQ(log.back(), "destroy");
    EXPECT_EQ(log[log.size() - 2], "disable");
}

TEST_F(SceneLifecycle, HandleToAReusedSlotStaysEmpty) {
    Handle<Node> old;
    {
        auto temp = std::make_unique<Node>("temp");
        // temp dies at the end of this block, leaving the handle to refer to a freed slot.
        old = Handle<Node>(temp.get());
    }
    auto fresh = std::make_unique<Node>("fresh");  // likely takes the freed slot
    // A handle that knew only its slot would now find the new node.
    EXPECT_FALSE(old);
    EXPECT_TRUE(Handle<Node>(fresh.get()));
}

TEST_F(SceneLifecycle, FindWalksPathsAndParents) {
    Node* a = spawn("A");
    Node* b = a->addChild(std::make_unique<Node>("B"));
    Node* c = b->addChild(std::make_unique<Node>("C"));
    EXPECT_EQ(a->find("B/C"), c);
    // Two steps up lead from C through B to A, then one down to B again.
    EXPECT_EQ(c->find("../../B"), b);
    EXPECT_EQ(a->find("B/missing"), nullptr);
    // Unlike find, this takes a bare name and looks below the direct children too.
    EXPECT_EQ(a->findDeep("C"), c);
    EXPECT_EQ(c->path(), "A/B/C");
}

}  // namespace

namespace {

using SceneActivity = testing_support::EngineFixture;

class Starter : public Component {
  public:
    void start() override { ran = true; }
    bool ran = false;
};

TEST_F(SceneActivity, ANodeActivatedBetweenFramesKeepsTheLoopAwakeUntilItStarts) {
    // Lets the engine settle first, so that any later busy state comes from the new node.
    frames(1);
    EXPECT_FALSE(engine_->busy());
    auto* late = spawn("late")->addComponent<Starter>();
    EXPECT_TRUE(engine_->busy());  // its start() must still run
    frames(1);
    EXPECT_TRUE(late->ran);
    EXPECT_FALSE(engine_->busy());
}

}  // namespace
