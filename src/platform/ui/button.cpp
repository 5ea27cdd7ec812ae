/*
 * Loads control settings from template fields, with the current values as fallbacks, and acts on
 * them. A button changes scale while pressed and dispatches its click handlers by name, a slider
 * stretches a fill node to its value, and a layout group stacks its active children.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/scene/node.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"

namespace platform {

void Button::readFields(const TemplateFields& f) {
    onClick = f.getString("onClick", onClick);
    if (f.has("alsoOnClick")) alsoOnClick = f.getStrings("alsoOnClick");
    interactable = f.getBool("interactable", interactable);
    pressedScale = f.getFloat("pressedScale", pressedScale);
}

void Button::onPointerDown(const PointerEvent&) {
    if (!interactable || pressed_) return;
    pressed_ = true;
    Vec2 s = node().rect().scale;
    node().rect().scale = s * pressedScale;
}

void Button::onPointerUp(const PointerEvent&) {
    // interactable is not checked, so a button disabled mid-press still gets its scale back.
    if (!pressed_) return;
    pressed_ = false;
    Vec2 s = node().rect().scale;
    // Undoes the press by ratio: with pressedScale 0.5, scale 2 drops to 1 and returns to 2.
    node().rect().scale = s * (1.f / pressedScale);
}

void Button::onPointerClick(const PointerEvent&) {
    if (interactable) click();
}

void Button::click() {
    // Code set on the button takes the place of the named handlers.
    if (onClickCode) {
        onClickCode();
        return;
    }
    if (!onClick.empty()) dispatchHandler(*this, onClick);
    for (const std::string& name : alsoOnClick) dispatchHandler(*this, name);
}

bool Button::handles(std::string_view name) const {
    if (onClick == name) return true;
    return std::find(alsoOnClick.begin(), alsoOnClick.end(), name) != alsoOnClick.end();
}

void Slider::readFields(const TemplateFields& f) {
    minValue = f.getFloat("min", minValue);
    maxValue = f.getFloat("max", maxValue);
    fillPath = f.getString("fill", fillPath);
    value_ = f.getFloat("value", value_);
}

void Slider::setValue(float v) {
    // clamp needs its bounds in order, and minValue may be above maxValue.
    value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    apply();
}

void Slider::apply() {
    Node* fill = fillPath.empty() ? nullptr : node().find(fillPath);
    if (!fill) return;
    float span = maxValue - minValue;
    // From 0 to 20, value 5 gives 0.25; an empty range gives 0 instead of dividing by zero.
    float k = span == 0.f ? 0.f : (value_ - minValue) / span;
    fill->rect().anchorMin = {0, 0};
    fill->rect().anchorMax = {k, 1};
    fill->rect().sizeDelta = {0, 0};
    fill->rect().anchoredPosition = {0, 0};
}

void LayoutGroup::readFields(const TemplateFields& f) {
    // Any direction other than horizontal counts as vertical.
    vertical = f.getString("direction", vertical ? "vertical" : "horizontal") != "horizontal";
    spacing = f.getFloat("spacing", spacing);
    padding = f.getFloat("padding", padding);
}

void LayoutGroup::layout() {
    // Children keep their own sizes and are stacked from the top (or the left), centred across.
    Rect own = node().localRect();
    float cursor = vertical ? own.y + own.h - padding : own.x + padding;
    for (size_t i = 0; i < node().children().size(); ++i) {
        Node& child = *node().children()[i];
        // Inactive children take neither room nor spacing.
        if (!child.activeSelf()) continue;
        Rect r = child.localRect();
        child.rect().anchorMin = child.rect().anchorMax = {0.5f, 0.5f};
        if (vertical) {
            float centreY = cursor - r.h * 0.5f;
            // Shifts from the centre to the pivot. With cursor 90, height 40 and spacing 5, the
            // centre is 70, a pivot y of 1 gives 90, and the next cursor is 45.
            child.setLocalPosition({0, centreY + (child.rect().pivot.y - 0.5f) * r.h});
            cursor -= r.h + spacing;
        } else {
            float centreX = cursor + r.w * 0.5f;
            child.setLocalPosition({centreX + (child.rect().pivot.x - 0.5f) * r.w, 0});
            cursor += r.w + spacing;
        }
    }
}

}  // namespace platform
