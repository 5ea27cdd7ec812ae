/*
 * Owns the node tree and walks it for component calls. Start, update and the application
 * broadcasts share one walk over a snapshot of handles, so a callback may change the tree while it
 * runs. Removal is deferred: nodes are queued as handles, and destroyPending later ends their
 * components and frees them.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/component.h"

namespace platform {

Scene::Scene() : root_(std::make_unique<Node>("SceneRoot")) {
    root_->setSceneRoot(this);
    root_->updateActiveInHierarchy();
}

Scene::~Scene() {
    // Children go first, deepest first, each component told it is going.
    root_->destroyComponentsNow();
    root_.reset();
}

template <class Fn>
void Scene::forEachActiveComponent(Fn fn) {
    // Handles are collected before the first call because fn may add, disable or destroy
    // components. A destroyed one reads null below, and a disabled one fails the second check.
    std::vector<Handle<Component>> snapshot;
    snapshot.reserve(256);
    root_->visit([&](Node& n) {
        if (!n.activeInHierarchy()) return;
        for (auto& c : n.components())
            if (c->enabled()) snapshot.emplace_back(c.get());
    });
    for (auto& h : snapshot) {
        Component* c = h.get();
        if (c && c->isActiveAndEnabled()) fn(*c);
    }
}

void Scene::updateComponents(float dtSec) {
    // Cleared before the passes, so an activation noted by a start or update call stays pending.
    activatedSinceUpdate_ = false;
    forEachActiveComponent([](Component& c) {
        if (!c.started_) {
            c.started_ = true;
            c.start();
        }
    });
    forEachActiveComponent([dtSec](Component& c) {
        // A component added during the start pass is in this snapshot but not started; it waits
        // for the next call.
        if (c.started_) c.update(dtSec);
    });
}

void Scene::markForDestroy(Node* node) {
    // The root is not queued; it goes with the scene.
    if (!node || node == root_.get()) return;
    pendingDestroy_.emplace_back(node);
}

void Scene::destroyPending() {
    // Destroying may mark more nodes (onDestroy handlers); keep going until none is left.
    while (!pendingDestroy_.empty()) {
        // Handlers may append to pendingDestroy_ while this batch is walked, so the loop needs its
        // own vector.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& h : batch) {
            // A node marked twice also reads empty the second time.
            Node* n = h.get();
            if (!n) continue;  // already gone with an ancestor
            n->destroyComponentsNow();
            if (Node* parent = n->parent()) {
                auto owned = parent->detachChild(n);
                owned.reset();
            }
        }
    }
}

void Scene::broadcastFocus(bool hasFocus) {
    forEachActiveComponent([hasFocus](Component& c) { c.onApplicationFocus(hasFocus); });
}

void Scene::broadcastPause(bool paused) {
    forEachActiveComponent([paused](Component& c) { c.onApplicationPause(paused); });
}

void Scene::broadcastQuit() {
    forEachActiveComponent([](Component& c) { c.onApplicationQuit(); });
}

}  // namespace platform
