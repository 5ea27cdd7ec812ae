/*
 * Gives a piece its shape and its colour. The template fields fill the shape record, the
 * container's scale is remembered once the tree is built, and enabling the piece draws a colour
 * that is painted onto the cell images the first time. ColorData is the link between drawing and
 * painting: one step fills it, the other copies it to the images and the shape record.
 */
#include "play/block.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"
#include "play/game_block_colors.h"

namespace Norvane::Kestrune {

void Block::readFields(const platform::TemplateFields& f) {
    blockProbability = f.getInt("probability", blockProbability);
    ObjectDetails.blockID = f.getInt("blockID", 0);
    ObjectDetails.totalRows = f.getInt("rows", 0);
    ObjectDetails.totalColumns = f.getInt("columns", 0);
    f.reference("collider", ObjectDetails.ColliderObject);
    // Cleared first so that a second read replaces the offsets instead of appending to them.
    ObjectDetails.objectBlocksids.clear();
    if (const nlohmann::json* cells = f.raw("cells")) {
        bool ok = cells->is_array();
        if (ok)
            for (const nlohmann::json& c : *cells) {
                if (!c.is_array() || c.size() != 2 || !platform::isInt(c[0]) ||
                    !platform::isInt(c[1])) {
                    // One bad entry rejects the whole list: [[0,0],[0,1],[1]] stops at the third
                    // entry, and the two offsets already stored are dropped below, leaving
                    // totalBlocks at 0.
                    ok = false;
                    break;
                }
                ObjectDetails.objectBlocksids.push_back({c[0].get<int>(), c[1].get<int>()});
            }
        if (!ok) {
            f.complain("cells", "expected a list of [row, column] offsets");
            ObjectDetails.objectBlocksids.clear();
        }
    }
    // Derived from the list, so it is also 0 when the template has no cells.
    ObjectDetails.totalBlocks = static_cast<int>(ObjectDetails.objectBlocksids.size());
}

void Block::onTemplateBuilt(platform::Node&) {
    // The tray scale is known once the piece's tree exists, before it first comes to life.
    if (platform::Node* c = container()) OrigionalScale = c->rect().scale;
}

platform::Node* Block::container() const {
    auto& kids = node().children();
    return kids.empty() ? nullptr : kids.front().get();
}

void Block::onEnable() {
    drawColor();
    // The first look is applied as soon as the piece first comes to life, so it never shows
    // the template's own look for a frame.
    if (!colorApplied_) ApplyColorData();
}

void Block::start() {
    // Does nothing when onEnable has already painted the piece.
    if (!colorApplied_) ApplyColorData();
}

void Block::drawColor() {
    GameBlockColors* colors = GameBlockColors::instance.get();
    // With no colours to draw from, ColorData and the name keep their previous values.
    if (!colors || colors->BlockColorData.empty()) return;
    auto& list = colors->BlockColorData;
    const colorData& drawn = list[static_cast<size_t>(
        platform::Engine::get().random().range(0, static_cast<int>(list.size())))];
    thisBlockColorName = drawn.blockColorName;
    // The draw picks an index, but the data is looked up by name. If entries 0 and 2 share a name,
    // drawing either gives the same ColorData.
    if (const colorData* first = colors->find(thisBlockColorName)) ColorData = *first;
}

void Block::ApplyColorData() {
    // Set even when there is no container, so the automatic painting is not tried again; explicit
    // calls still repaint.
    colorApplied_ = true;
    // Visits direct children of the container and skips those without an image.
    if (platform::Node* c = container())
        for (auto& child : c->children())
            if (auto* image = child->getComponent<platform::Image>()) {
                image->color = ColorData.SpriteColor;
                image->sprite = ColorData.Sprite;
            }
    ObjectDetails.blockColor = ColorData.color;
    ObjectDetails.blockSpriteColor = ColorData.SpriteColor;
    ObjectDetails.blockSprite = ColorData.Sprite;
    ObjectDetails.blockPS = ColorData.Particle;
}

void Block::ResetScaling() {
    if (platform::Node* c = container()) c->rect().scale = OrigionalScale;
}

}  // namespace Norvane::Kestrune
