#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// The play screen's three object pools, keyed by node name: pieces, the animated copies of
// cleared cells, and particle bursts. A pooled node is inactive, parked at the origin, and
// found again as the first child of its pool with its exact name.
class Recover : public platform::Component {
  public:
    static platform::Handle<Recover> Instance;

    platform::Handle<platform::Node> ParticlePool;
    platform::Handle<platform::Node> BlocksPool;
    platform::Handle<platform::Node> BlocksAnimePool;

    static constexpr std::string_view kTypeName = "Recover";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void onDestroy() override;

    void SetGameobjectInPool(platform::Node& node) { park(node, BlocksPool); }
    void SetParticleInPool(platform::Node& node) { park(node, ParticlePool); }
    void SetBlocksAnimePool(platform::Node& node) { park(node, BlocksAnimePool); }

    // The first pooled node with this name, still in its pool, or nullptr.
    static platform::Node* pooled(const platform::Handle<platform::Node>& pool,
                                  const std::string& name);

  private:
    void park(platform::Node& node, const platform::Handle<platform::Node>& pool);
};

}  // namespace Norvane::Kestrune
