#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "localization/debug_log.h"
#include "platform/core/object.h"
#include "platform/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

namespace VantorEngine {

// The node's ancestor just below the scene root (the node itself when it is at the top).
platform::Node& TopLevelNode(platform::Node& node);
// Marks a scene root to be kept when another scene is loaded in place of the current one.
void KeepAcrossSceneLoads(platform::Node& root);
bool IsKeptAcrossSceneLoads(const platform::Node& root);

// A component of which exactly one instance should live: Instance() finds it in the scene,
// or creates it on a new node named `T::kFullTypeName`, and removes later duplicates. Access
// is serialised by one lock (a recursive one: creating the instance enables it, and enabling
// runs the lookup again).
template <class T>
class Singleton : public platform::Component {
  public:
    // The live instance; nullptr only when no engine runs.
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(lock());
        if (!platform::Engine::exists()) return nullptr;
        if (!remembered_) {
            std::vector<T*> live = liveInstances();
            if (live.size() > 1)
                Debug::LogWarning("[Singleton]- There should never be more than 1 singleton! ");
            if (!live.empty()) {
                remembered_ = platform::Handle<T>(live.front());
            } else {
                std::unique_ptr<platform::Node> node =
                    std::make_unique<platform::Node>(T::kFullTypeName);
                T* created = node->addComponent<T>();
                remembered_ = platform::Handle<T>(created);
                platform::Engine::get().scene().root().addChild(std::move(node));
            }
            if (T* found = remembered_.get()) KeepAcrossSceneLoads(TopLevelNode(found->node()));
            return remembered_.get();
        }
        std::vector<T*> live = liveInstances();
        if (live.size() > 1) {
            for (T* other : live)
                if (other != remembered_.get()) {
                    other->node().destroy();
                    break;
                }
        }
        return remembered_.get();
    }

    void onEnable() override {
        T* instance = Instance();
        // Marked once: a later duplicate enabling must not lengthen the name again.
        static const std::string kMark = " (Singleton)";
        if (!instance) return;
        const std::string& name = instance->node().name();
        if (name.size() < kMark.size() ||
            name.compare(name.size() - kMark.size(), kMark.size(), kMark) != 0)
            instance->node().setName(name + kMark);
    }

  private:
    static std::recursive_mutex& lock() {
        static std::recursive_mutex mutex;
        return mutex;
    }

    // Instances on active nodes that are not about to be destroyed, in tree order.
    static std::vector<T*> liveInstances() {
        std::vector<T*> live;
        platform::Engine::get().scene().root().visit([&](platform::Node& n) {
            if (!n.activeInHierarchy() || n.destroyPending()) return;
            for (auto& c : n.components())
                if (auto* t = dynamic_cast<T*>(c.get())) live.push_back(t);
        });
        return live;
    }

    static inline platform::Handle<T> remembered_;
};

}  // namespace VantorEngine
