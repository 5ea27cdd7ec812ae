#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {

class Node;
class Text;

// An icon that leads a line of text, the two centred together on this node however long the
// text grows: the icon sits `gap` units before the text's own width, not before its box.
// The text stays inside its box (it shrinks to fit there), so the pair never leaves the node.
class IconLabel : public Component {
  public:
    float gap = 8.f;

    static constexpr std::string_view kTypeName = "IconLabel";
    std::string_view typeName() const override { return kTypeName; }
    // Fields: "icon" and "label" (child paths), "gap" (UI units).
    void readFields(const TemplateFields& fields) override;
    void start() override;
    void update(float dtSec) override;

    // Places icon and label for the label's current text.
    void layout();

  private:
    Handle<Node> icon_;
    Handle<Text> label_;
    std::string laidOutFor_;
    bool laidOut_ = false;
};

}  // namespace platform
