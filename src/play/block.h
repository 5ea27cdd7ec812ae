#pragma once

#include <string>

#include "platform/scene/component.h"
#include "play/block_shape.h"

namespace Norvane::Kestrune {

// The component on a piece's root: its shape, its draw weight, its colour and the tray scale
// of its cell container.
class Block : public platform::Component {
  public:
    BlockShape ObjectDetails;
    int blockProbability = 0;
    platform::Vec2 OrigionalScale{1.f, 1.f};
    BlockColorName thisBlockColorName = BlockColorName::color01;
    colorData ColorData;

    static constexpr std::string_view kTypeName = "Block";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void onTemplateBuilt(platform::Node& templateRoot) override;
    void onEnable() override;
    void start() override;

    // Sets the cell container back to the scale it had when the piece was created.
    void ResetScaling();
    // Gives the cell images and the shape record the look of ColorData (at the first start and
    // on a theme change).
    void ApplyColorData();
    // The cell container "blocksContainer" (the root's first child), or nullptr.
    platform::Node* container() const;

  private:
    // Draws a colour from GameBlockColors for this use of the piece.
    void drawColor();
    bool colorApplied_ = false;
};

}  // namespace Norvane::Kestrune
