/*
 * Clones a node tree by recursion: a node's name, active flag and rectangle first, then its
 * components, then its children in order. The source is only read, and the caller owns the
 * returned root, which has no parent yet.
 */
#include "platform/ui/ui_copy.h"

#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

// Carries the fields that images and texts share. The Text constructor turns raycastTarget off, so
// without this copy a source text that takes touches would lose them.
void copyGraphic(const Graphic& from, Graphic& to) {
    to.color = from.color;
    to.raycastTarget = from.raycastTarget;
    to.setEnabled(from.enabled());
}

void copyComponents(const Node& source, Node& copy) {
    for (const auto& component : source.components()) {
        // The casts also match derived classes: a subclass of Image is copied as a plain Image,
        // without its own fields.
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            auto* to = copy.addComponent<Image>();
            copyGraphic(*image, *to);
            to->sprite = image->sprite;
            to->type = image->type;
            to->fillAmount = image->fillAmount;
            to->fillOrigin = image->fillOrigin;
            to->preserveAspect = image->preserveAspect;
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            auto* to = copy.addComponent<Text>();
            copyGraphic(*text, *to);
            to->text = text->text;
            to->font = text->font;
            to->fontSize = text->fontSize;
            to->bold = text->bold;
            to->wrap = text->wrap;
            to->shrinkToFit = text->shrinkToFit;
            to->align = text->align;
            to->language = text->language;
        } else {
            logWarning("copyUiTree: " + std::string(component->typeName()) + " on " +
                       source.path() + " is not copied");
        }
    }
}

}  // namespace

std::unique_ptr<Node> copyUiTree(const Node& source) {
    auto copy = std::make_unique<Node>(source.name());
    copy->setActive(source.activeSelf());
    copy->rect() = source.rect();
    copyComponents(source, *copy);
    // Children already waiting for destruction are left out, so the copy does not bring them back.
    for (const auto& child : source.children())
        if (!child->destroyPending()) copy->addChild(copyUiTree(*child));
    return copy;
}

}  // namespace platform
