/*
 * Fills the drawable components and the canvas group from template fields and hands each graphic
 * to the painter. Plain fields are read with the member's present value as the fallback, and the
 * readers of graphics run Graphic's first for the shared colour and raycast flag. Each draw()
 * multiplies the alpha it is given into a copy of the colour, so a fade leaves the component's own
 * colour alone.
 */
#include "platform/render/painter.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {

void Graphic::readFields(const TemplateFields& f) {
    color = f.getColor("color", color);
    raycastTarget = f.getBool("raycast", raycastTarget);
}

void Image::readFields(const TemplateFields& f) {
    Graphic::readFields(f);
    sprite = f.getString("sprite", sprite);
    std::string t = f.getString("imageType", "simple");
    // There is no branch for "simple", the type a new image already has. An unknown word is
    // reported and leaves the type as it was.
    if (t == "sliced")
        type = Type::Sliced;
    else if (t == "filled")
        type = Type::Filled;
    else if (t != "simple")
        f.complain("imageType", "expected simple, sliced or filled");
    fillAmount = f.getFloat("fill", fillAmount);
    const std::string origin = f.getString("fillOrigin", "left");
    if (origin == "bottom")
        fillOrigin = FillOrigin::Bottom;
    else if (origin == "radial")
        fillOrigin = FillOrigin::Radial;
    else if (origin != "left")
        f.complain("fillOrigin", "expected left, bottom or radial");
    preserveAspect = f.getBool("preserveAspect", preserveAspect);
    const std::string kind = f.getString("shape", "square");
    if (kind == "hexagon")
        shape = Shape::Hexagon;
    else if (kind != "square")
        f.complain("shape", "expected square or hexagon");
}

const std::string& Image::drawnSprite() const {
    // An empty sprite is returned as it is, so no bare "_hex" name reaches the painter. A hexagon
    // turns "panel" into "panel_hex".
    if (shape == Shape::Square || sprite.empty()) return sprite;
    // Rebuilt only when the sprite changes, not on every frame.
    if (drawnFrom_ != sprite || drawnName_.empty()) {
        drawnFrom_ = sprite;
        drawnName_ = sprite + "_hex";
    }
    return drawnName_;
}

void Image::draw(Painter& painter, float alpha) {
    Color c = color;
    // A colour alpha of 0.5 under groups that leave 0.4 is drawn at 0.2.
    c.a *= alpha;
    // The enums go over as plain numbers, Sliced as 1 and Radial as 2, so reordering their members
    // changes what the painter receives.
    painter.drawSprite(drawnSprite(), node(), c, static_cast<int>(type), fillAmount,
                       static_cast<int>(fillOrigin), preserveAspect);
}

void RawImage::readFields(const TemplateFields& f) {
    Graphic::readFields(f);
    texture = f.getString("texture", texture);
}

void RawImage::draw(Painter& painter, float alpha) {
    Color c = color;
    c.a *= alpha;
    painter.drawRuntimeTexture(texture, node(), c);
}

void Text::readFields(const TemplateFields& f) {
    Graphic::readFields(f);
    text = f.getString("text", text);
    font = f.getString("font", font);
    fontSize = f.getFloat("fontSize", fontSize);
    bold = f.getBool("bold", bold);
    wrap = f.getBool("wrap", wrap);
    shrinkToFit = f.getBool("shrink", shrinkToFit);
    language = f.getString("language", language);
    // Unlike Image's choices, "center" is assigned as well, so a template without the field
    // centres the text whatever it was before.
    std::string a = f.getString("align", "center");
    if (a == "left")
        align = TextAlign::Left;
    else if (a == "right")
        align = TextAlign::Right;
    else if (a == "center")
        align = TextAlign::Center;
    else
        f.complain("align", "expected left, center or right");
}

void Text::draw(Painter& painter, float alpha) {
    Color c = color;
    c.a *= alpha;
    painter.drawText(*this, c);
}

void CanvasGroup::readFields(const TemplateFields& f) {
    // Only stored here: a graphic meets the alpha as the argument of draw().
    alpha = f.getFloat("alpha", alpha);
    interactable = f.getBool("interactable", interactable);
    blocksRaycasts = f.getBool("blocksRaycasts", blocksRaycasts);
}

}  // namespace platform
