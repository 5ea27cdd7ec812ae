#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "play/block_shape.h"

namespace Norvane::Kestrune {

// The piece colours of the whole run. The first instance keeps the slot; a later one removes
// its own node.
class GameBlockColors : public platform::Component {
  public:
    static platform::Handle<GameBlockColors> instance;

    std::vector<colorData> BlockColorData;

    static constexpr std::string_view kTypeName = "GameBlockColors";
    std::string_view typeName() const override { return kTypeName; }
    // "colors": a data path ("Board/BlockColors") whose "BlockColorData" list is read, or the
    // list itself under "BlockColorData". Unusable entries are logged and skipped.
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void onDestroy() override;

    // The first entry with this name, or nullptr.
    const colorData* find(BlockColorName name) const;
    // Reads entries from a JSON list (for the component and for tests).
    static std::vector<colorData> readEntries(const nlohmann::json& list, const std::string& file);
};

}  // namespace Norvane::Kestrune
