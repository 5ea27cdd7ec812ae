/*
 * Simulates and draws bursts of sprite particles. play fills the particle list with random values
 * from the configured ranges, update moves and ages each entry and drops the expired ones, and
 * draw shows the rest through one child node whose rectangle is rewritten for every particle. play
 * and update request another frame while the list holds anything, so the requests stop once the
 * burst has died out.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/render/painter.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;
// Drawn sizes are rounded to this many UI units, so a shrinking particle reuses a few painted
// textures instead of asking for a new one at every size.
constexpr float kSizeStepUnits = 4.f;

// Accepts the two ends in either order: {5, 2} becomes {2, 5}, so callers can take x as the
// minimum.
Vec2 readRange(const TemplateFields& f, const char* key, Vec2 fallback) {
    Vec2 v = f.getVec2(key, fallback);
    if (v.y < v.x) std::swap(v.x, v.y);
    return v;
}

}  // namespace

void ParticleSystem::readFields(const TemplateFields& f) {
    Graphic::readFields(f);
    // Set after the base class has read its fields, so a template cannot make the burst catch
    // pointer input.
    raycastTarget = false;
    sprite = f.getString("sprite", sprite);
    burstCount = std::clamp(f.getInt("count", burstCount), 0, 256);
    lifetimeSec = readRange(f, "lifetime", lifetimeSec);
    speed = readRange(f, "speed", speed);
    startSize = readRange(f, "size", startSize);
    endSizeFraction = std::clamp(f.getFloat("endSize", endSizeFraction), 0.f, 4.f);
    gravity = f.getFloat("gravity", gravity);
    damping = std::max(0.f, f.getFloat("damping", damping));
    spreadDeg = readRange(f, "spread", spreadDeg);
    spinDegPerSec = readRange(f, "spin", spinDegPerSec);
    emitRadius = readRange(f, "radius", emitRadius);
    playOnEnable = f.getBool("playOnEnable", playOnEnable);
    // draw divides by the lifetime, so it must stay above zero. Raising the minimum can lift it
    // past the maximum, which then follows: {0, 0} ends as {0.01, 0.01}.
    if (lifetimeSec.x <= 0.f) lifetimeSec.x = 0.01f;
    if (lifetimeSec.y < lifetimeSec.x) lifetimeSec.y = lifetimeSec.x;
}

// Creates the stamp early, so that draw normally finds it instead of adding a child while drawing.
void ParticleSystem::awake() {
    stamp();
}

void ParticleSystem::onEnable() {
    if (playOnEnable) play();
}

Node* ParticleSystem::stamp() {
    if (Node* s = stamp_.get()) return s;
    // An inactive child that is never drawn on its own: each particle is drawn through it.
    auto owned = std::make_unique<Node>("ParticleStamp");
    owned->setActive(false);
    Node* s = node().addChild(std::move(owned));
    stamp_ = Handle<Node>(s);
    return s;
}

void ParticleSystem::play() {
    Random& random = Engine::get().random();
    particles_.clear();
    // Fewer particles when the player asked for calmer motion, but never none at all.
    const int count = burstCount <= 0
                          ? 0
                          : std::max(1, static_cast<int>(std::lround(
                                            burstCount * Engine::get().drawLook().particleShare)));
    particles_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = random.range(spreadDeg.x, spreadDeg.y) * kPi / 180.f;
        Vec2 dir{std::cos(angle), std::sin(angle)};
        p.position = dir * random.range(emitRadius.x, emitRadius.y);
        p.velocity = dir * random.range(speed.x, speed.y);
        p.lifeSec = random.range(lifetimeSec.x, lifetimeSec.y);
        p.size = random.range(startSize.x, startSize.y);
        const bool spins = spinDegPerSec.x != 0.f || spinDegPerSec.y != 0.f;
        p.rotationDeg = spins ? random.range(0.f, 360.f) : 0.f;
        p.spinDegPerSec = spins ? random.range(spinDegPerSec.x, spinDegPerSec.y) : 0.f;
        particles_.push_back(p);
    }
    if (!particles_.empty()) Engine::get().requestFrame();
}

void ParticleSystem::update(float dtSec) {
    if (particles_.empty()) return;
    // Exponential decay does not depend on how time is cut into frames: two steps of dt / 2
    // multiply to the same factor as one of dt.
    const float keep = std::exp(-damping * dtSec);
    for (Particle& p : particles_) {
        p.ageSec += dtSec;
        p.velocity = p.velocity * keep;
        p.velocity.y += gravity * dtSec;
        p.position = p.position + p.velocity * dtSec;
        p.rotationDeg += p.spinDegPerSec * dtSec;
    }
    // Runs after ageing, so a particle that reaches its lifetime in this step is not drawn again.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.ageSec >= p.lifeSec; }),
                     particles_.end());
    if (!particles_.empty()) Engine::get().requestFrame();
}

void ParticleSystem::draw(Painter& painter, float alpha) {
    if (particles_.empty() || sprite.empty()) return;
    Node* s = stamp();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.ageSec / p.lifeSec, 0.f, 1.f);
        // Full strength for the first half of its life, then a smooth fade.
        const float fade = t < 0.5f ? 1.f : 1.f - (t - 0.5f) * 2.f * ((t - 0.5f) * 2.f);
        const float size = p.size * (1.f + (endSizeFraction - 1.f) * t);
        // A size of 12.5 is drawn at 12. The lower bound keeps a size of 1 at one step, where
        // rounding alone would give 0.
        const float drawn =
            std::max(kSizeStepUnits, std::round(size / kSizeStepUnits) * kSizeStepUnits);
        Color c = color;
        c.a *= alpha * fade;
        if (c.a <= 0.003f) continue;
        // The stamp is shared, so its rectangle must be set before each drawSprite call. Being a
        // child of this node, it makes the burst move with the node.
        RectTransform& r = s->rect();
        r.anchoredPosition = p.position;
        r.sizeDelta = {drawn, drawn};
        r.rotationDeg = p.rotationDeg;
        painter.drawSprite(sprite, *s, c, 0, 1.f, 0, false);
    }
}

}  // namespace platform
