#include "play/recover.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tween.h"

namespace Norvane::Kestrune {

platform::Handle<Recover> Recover::Instance;

void Recover::readFields(const platform::TemplateFields& f) {
    // Pool paths are below the node that carries the pools; by default its children of the
    // same names.
    const auto own = platform::PathFrom::OwnNode;
    f.reference("ParticlePool", ParticlePool, own, "ParticlePool");
    f.reference("BlocksPool", BlocksPool, own, "BlocksPool");
    f.reference("BlocksAnimePool", BlocksAnimePool, own, "BlocksAnimePool");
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
    tween(n).stopAll();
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
