#include "play/recover.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tween.h"
#include "play/node_moves.h"

namespace Norvane::Kestrune {

platform::Handle<Recover> Recover::Instance;

void Recover::readFields(const platform::TemplateFields& f) {
    particlePoolPath_ = f.getString("ParticlePool", particlePoolPath_);
    blocksPoolPath_ = f.getString("BlocksPool", blocksPoolPath_);
    animePoolPath_ = f.getString("BlocksAnimePool", animePoolPath_);
}

void Recover::resolveReferences(platform::Node&) {
    // Pool paths are relative to the node that carries the pools.
    auto find = [&](const std::string& path, platform::Handle<platform::Node>& out) {
        out = platform::Handle<platform::Node>(node().find(path));
        if (!out) platform::logError("Recover: no pool node '" + path + "' under " + node().name());
    };
    find(particlePoolPath_, ParticlePool);
    find(blocksPoolPath_, BlocksPool);
    find(animePoolPath_, BlocksAnimePool);
}

void Recover::awake() {
    Instance = platform::Handle<Recover>(this);
}

void Recover::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

platform::Node* Recover::pooled(const platform::Handle<platform::Node>& pool,
                                const std::string& name) {
    platform::Node* p = pool.get();
    return p ? liveChildNamed(*p, name) : nullptr;
}

void Recover::park(platform::Node& n, const platform::Handle<platform::Node>& pool) {
    platform::Engine::get().tweens().stopAll(n);
    n.setActive(false);
    platform::Node* p = pool.get();
    if (!p) {
        // Without its pool the node is not needed again.
        n.destroy();
        return;
    }
    reparent(n, *p, false);
    n.rect().rotationDeg = 0.f;
    n.setCanvasPosition({0, 0});
}

}  // namespace Norvane::Kestrune
