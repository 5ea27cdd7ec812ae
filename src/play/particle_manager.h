#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
class ParticleSystem;
}  // namespace platform

namespace Norvane::Kestrune {

// Plays the particle burst that belongs to a cleared cell's sprite, recycling bursts by name.
class ParticleManager : public platform::Component {
  public:
    static platform::Handle<ParticleManager> Instance;

    platform::Handle<platform::Node> particlePlayZone;
    platform::Handle<platform::Node> NewPS;
    int isTrash = 0;

    static constexpr std::string_view kTypeName = "ParticleManager";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void onDestroy() override;

    // Plays, at obj's position, the burst of the colour whose cell sprite obj's image shows.
    void NewAnime(platform::Node& obj);

  private:
    std::string templateFolder_ = "Particles";
};

// On a particle burst: returns it to the pool once every particle system in it has stopped.
class ParticleAutoDestruction : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "ParticleAutoDestruction";
    std::string_view typeName() const override { return kTypeName; }
    void start() override;
    void update(float dtSec) override;
    // Starts every particle system of the burst.
    void play();

  private:
    void collect();
    std::vector<platform::Handle<platform::ParticleSystem>> systems_;
    bool collected_ = false;
};

// On the animated copy of a cleared cell: shrinks it away, then returns it to its pool.
class DestroyBlock : public platform::Component {
  public:
    float shrinkSec = 0.5f;
    static constexpr std::string_view kTypeName = "DestroyBlock";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void onEnable() override;
    void DestroyObject();
};

}  // namespace Norvane::Kestrune
