#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace platform {

// A sprite (by name, from the sprite recipes) stretched, 9-sliced or partly filled over the
// node's rectangle, tinted by its colour. A hexagonal image draws the hexagonal recipe of its
// sprite (the name + "_hex"), so that code which swaps sprites by name needs no second set.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class Shape { Square, Hexagon };
    // Radial fills clockwise from the top, like a progress ring.
    enum class FillOrigin { Left, Bottom, Radial };

    std::string sprite;
    Type type = Type::Simple;
    float fillAmount = 1.f;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool preserveAspect = false;
    Shape shape = Shape::Square;

    static constexpr std::string_view kTypeName = "Image";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const TemplateFields& fields) override;
    void draw(Painter& painter, float alpha) override;
    // The recipe name this image draws: its sprite, or the sprite's hexagonal recipe.
    const std::string& drawnSprite() const;

  private:
    mutable std::string drawnFrom_;
    mutable std::string drawnName_;
};

// A runtime texture (a captured picture, a flag badge) by name, shown over the node's rectangle.
class RawImage : public Graphic {
  public:
    std::string texture;
    static constexpr std::string_view kTypeName = "RawImage";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const TemplateFields& fields) override;
    void draw(Painter& painter, float alpha) override;
};

}  // namespace platform
