#include "platform/ui/icon_label.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/gfx/text_painter.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/text.h"

namespace platform {

void IconLabel::readFields(const TemplateFields& f) {
    // Paths are below this node, which is where the pair is centred.
    f.reference("icon", icon_);
    f.reference("label", label_);
    gap = f.getFloat("gap", gap);
}

void IconLabel::start() {
    layout();
}

void IconLabel::update(float) {
    const Text* text = label_.get();
    if (text && (!laidOut_ || text->text != laidOutFor_)) layout();
}

void IconLabel::layout() {
    Node* icon = icon_.get();
    Text* text = label_.get();
    if (!icon || !text) return;
    Node& labelNode = text->node();
    const float iconWidth = icon->rect().sizeDelta.x;
    // The label's box takes what the icon leaves of this node's width.
    const float box = std::max(1.f, node().rect().sizeDelta.x - iconWidth - gap);
    labelNode.rect().sizeDelta.x = box;

    TextStyle style;
    style.family = text->font;
    style.sizePx = text->fontSize;  // measured in UI units
    style.bold = text->bold;
    style.boxWidthPx = static_cast<int>(box);
    style.boxHeightPx = static_cast<int>(labelNode.rect().sizeDelta.y);
    style.shrinkToFit = text->shrinkToFit;
    style.wrap = false;
    style.language = text->language.empty() ? Engine::get().textLanguage() : text->language;
    const float width =
        text->text.empty()
            ? 0.f
            : std::min(box, static_cast<float>(measureText(text->text, style).widthPx));
    const float total = iconWidth + gap + width;
    // The label's box is aligned so the text starts right after the icon.
    const float left = -total * 0.5f;
    icon->rect().anchoredPosition.x = left + iconWidth * 0.5f;
    labelNode.rect().anchoredPosition.x = left + iconWidth + gap + box * 0.5f;
    text->align = TextAlign::Left;
    laidOutFor_ = text->text;
    laidOut_ = true;
}

}  // namespace platform
