#pragma once

#include <string>

#include "platform/gfx/text_painter.h"
#include "platform/ui/graphic.h"

namespace platform {

// A text laid out inside the node's rectangle; wraps when `wrap` is set and shrinks to fit.
class Text : public Graphic {
  public:
    std::string text;
    std::string font = "Noto Sans";
    float fontSize = 36.f;  // UI units
    bool bold = false;
    bool wrap = false;
    bool shrinkToFit = true;
    TextAlign align = TextAlign::Center;
    // The Pango language this text alone is shaped in ("ja", "ar"); empty follows the UI
    // language. A list of language names, each in its own script, needs it.
    std::string language;

    Text() { raycastTarget = false; }
    static constexpr std::string_view kTypeName = "Text";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const TemplateFields& fields) override;
    void draw(Painter& painter, float alpha) override;
    void setText(std::string value) { text = std::move(value); }
};

}  // namespace platform
