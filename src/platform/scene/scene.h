#pragma once

#include <memory>
#include <vector>

#include "platform/scene/node.h"

namespace platform {

// The tree of live nodes and the frame's component passes: start, update, application events,
// and deferred destruction at the end of the frame.
class Scene {
  public:
    Scene();
    ~Scene();

    Node& root() { return *root_; }
    // Runs start (once, before the first update) and update on every active, enabled component.
    void updateComponents(float dtSec);
    // Destroys the nodes marked during the frame: components get onDisable and onDestroy, then go.
    void destroyPending();
    bool hasPendingDestroy() const { return !pendingDestroy_.empty(); }
    // Something became active since the last component pass: its start is still to come.
    bool hasPendingStarts() const { return activatedSinceUpdate_; }

    void broadcastFocus(bool hasFocus);
    void broadcastPause(bool paused);
    void broadcastQuit();

  private:
    friend class Node;
    void markForDestroy(Node* node);
    void noteActivation() { activatedSinceUpdate_ = true; }

    template <class Fn>
    void forEachActiveComponent(Fn fn);

    std::unique_ptr<Node> root_;
    std::vector<Handle<Node>> pendingDestroy_;
    bool activatedSinceUpdate_ = false;
};

}  // namespace platform
