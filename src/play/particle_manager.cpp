/*
 * Plays the particle bursts of blocks and clears away effects that are done. NewAnime picks a
 * burst by the block's sprite, takes it from the pool or builds it from a template, places it and
 * starts it. ParticleAutoDestruction then watches its systems and hands the node back to the pool
 * when none is alive. DestroyBlock does the same for a block that shrinks away. Without a Recover,
 * finished nodes are destroyed instead.
 */
#include "play/particle_manager.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "play/extra_manager.h"
#include "play/game_block_colors.h"
#include "play/recover.h"

namespace Norvane::Kestrune {

using platform::Node;

platform::Handle<ParticleManager> ParticleManager::Instance;

void ParticleManager::readFields(const platform::TemplateFields& f) {
    f.reference("particlePlayZone", particlePlayZone, platform::PathFrom::TemplateRoot);
    templateFolder_ = f.getString("templateFolder", templateFolder_);
}

void ParticleManager::awake() {
    Instance = platform::Handle<ParticleManager>(this);
}

void ParticleManager::onDestroy() {
    // A manager that awoke later may have taken the place already; it must stay registered.
    if (Instance.get() == this) Instance.reset();
}

void ParticleManager::NewAnime(Node& obj) {
    GameBlockColors* colors = GameBlockColors::instance.get();
    auto* image = obj.getComponent<platform::Image>();
    Node* zone = particlePlayZone.get();
    if (!colors || !image || !zone) return;
    const colorData* match = nullptr;
    // The sprite is the key to the colour. The search does not stop at a hit, so the last entry
    // with the same sprite wins.
    for (const colorData& c : colors->BlockColorData)
        if (c.Sprite == image->sprite) match = &c;
    if (!match || match->Particle.empty()) return;
    const std::string name = match->Particle;
    Node* burst = nullptr;
    if (Recover* pools = Recover::Instance.get())
        if (Node* pooled = Recover::pooled(pools->ParticlePool, name))
            burst = reparent(*pooled, *zone, false);
    if (!burst) {
        auto created = platform::TemplateLoader(platform::Engine::get().resources())
                           .instantiate(templateFolder_ + "/" + name);
        if (!created) return;
        // Kept off until it is placed, so that it does not show at the template's own position
        // first.
        created->setActive(false);
        burst = zone->addChild(std::move(created));
    }
    // The pool is asked by this name, so a new burst must carry it to be found again.
    burst->setName(name);
    // A piece thrown away bursts at the trash's gauge, not where the piece was.
    platform::Node* at = &obj;
    if (isTrash == 1)
        if (ExtraManager* extra = ExtraManager::instance.get())
            if (extra->trash) at = &extra->trash->node();
    burst->setCanvasPosition(at->canvasPosition());
    burst->setActive(true);
    if (auto* auto_ = burst->getComponent<ParticleAutoDestruction>()) auto_->play();
    NewPS = platform::Handle<Node>(burst);
    // The trash mark holds for one burst. The early returns above leave it set, so the caller
    // clears it as well.
    isTrash = 0;
}

void ParticleAutoDestruction::collect() {
    systems_.clear();
    node().visit([&](Node& n) {
        for (auto& c : n.components())
            if (auto* s = dynamic_cast<platform::ParticleSystem*>(c.get()))
                systems_.emplace_back(s);
    });
    collected_ = true;
}

void ParticleAutoDestruction::start() {
    if (!collected_) collect();
}

// NewAnime may call this before start has run, so the systems are collected here if need be. A
// burst from the pool needs the call too: its systems have ended, and update would put it straight
// back.
void ParticleAutoDestruction::play() {
    if (!collected_) collect();
    for (auto& s : systems_)
        if (s) s->play();
}

// One living system keeps the whole burst. With no systems at all the node is given up at the
// first update.
void ParticleAutoDestruction::update(float) {
    for (auto& s : systems_)
        if (s && s->isAlive()) return;
    if (Recover* pools = Recover::Instance.get()) {
        pools->SetParticleInPool(node());
    } else {
        node().destroy();
    }
}

void DestroyBlock::readFields(const platform::TemplateFields& f) {
    shrinkSec = f.getFloat("shrinkSec", shrinkSec);
}

// Runs at each enabling, not just the first, so a block taken from the pool starts its shrinking
// again.
void DestroyBlock::onEnable() {
    // Bound to this component: the completion never runs once it is gone.
    tween().scale({0.f, 0.f}, shrinkSec).setOnComplete([this] { DestroyObject(); });
}

void DestroyBlock::DestroyObject() {
    if (Recover* pools = Recover::Instance.get()) {
        pools->SetBlocksAnimePool(node());
    } else {
        node().destroy();
    }
}

}  // namespace Norvane::Kestrune
