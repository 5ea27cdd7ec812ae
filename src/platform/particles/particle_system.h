#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace platform {

class Node;

// A burst of sprite particles that fly out from the node's pivot, slow down, fall, spin, shrink
// and fade, drawn by the component itself. While any particle lives it asks for the next frame.
class ParticleSystem : public Graphic {
  public:
    std::string sprite = "particle_dot";
    int burstCount = 10;
    Vec2 lifetimeSec{0.45f, 0.75f};  // min, max
    Vec2 speed{160.f, 420.f};        // UI units per second
    Vec2 startSize{14.f, 26.f};      // UI units
    float endSizeFraction = 0.25f;   // size at the end of life, as a fraction of the start size
    float gravity = -900.f;          // UI units per second squared (negative: down)
    float damping = 3.f;             // velocity lost per second, as a rate
    Vec2 spreadDeg{0.f, 360.f};      // directions the particles leave in
    // Spinning particles are drawn rotated, which costs far more on the software renderer.
    Vec2 spinDegPerSec{0.f, 0.f};
    Vec2 emitRadius{0.f, 18.f};  // particles start this far from the pivot
    bool playOnEnable = false;

    ParticleSystem() { raycastTarget = false; }
    static constexpr std::string_view kTypeName = "ParticleSystem";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const TemplateFields& fields) override;
    void awake() override;
    void onEnable() override;
    void update(float dtSec) override;
    void draw(Painter& painter, float alpha) override;

    // Emits a new burst (replacing what is still in flight).
    void play();
    // Ends every particle at once.
    void stop() { particles_.clear(); }
    bool isAlive() const { return !particles_.empty(); }
    size_t liveParticles() const { return particles_.size(); }

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float ageSec = 0.f;
        float lifeSec = 1.f;
        float size = 10.f;
        float rotationDeg = 0.f;
        float spinDegPerSec = 0.f;
    };
    Node* stamp();

    std::vector<Particle> particles_;
    Handle<Node> stamp_;
};

}  // namespace platform
