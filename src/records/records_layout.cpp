/*
 * Helpers for tab bars and for rows built from templates. A new row is placed first, then its
 * children are mirrored if the interface language reads right to left.
 */
#include "records/records_layout.h"

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Norvane::Kestrune {

void selectTab(platform::Node* tabs, const std::string& selected) {
    if (!tabs) return;
    for (auto& child : tabs->children())
        if (auto* image = child->getComponent<platform::Image>())
            image->sprite = child->name() == "Tab_" + selected ? "tab_selected" : "tab_idle";
}

void clearRows(platform::Node* rows) {
    if (!rows) return;
    for (auto& child : rows->children()) {
        // Switched off first, so the row stops taking part even if its removal comes later.
        child->setActive(false);
        child->destroy();
    }
}

platform::Node* addRow(platform::Node& rows, const std::string& templatePath, float y) {
    auto created =
        platform::TemplateLoader(platform::Engine::get().resources()).instantiate(templatePath);
    if (!created) return nullptr;
    platform::Node* row = rows.addChild(std::move(created));
    row->setLocalPosition({0.f, y});
    if (rightToLeftUi()) mirrorChildren(*row);
    return row;
}

bool rightToLeftUi() {
    const std::string& tag = platform::Engine::get().textLanguage();
    // The tag only has to begin with the code, so "ar-EG" matches "ar".
    for (const char* rtl : {"ar", "he", "fa", "ur"})
        if (tag.rfind(rtl, 0) == 0) return true;
    return false;
}

// Flips x around the parent's origin, so a child at (-120, 8) moves to (120, 8), and swaps left
// and right text alignment. Only direct children are touched. A second call would undo the first,
// so it must run once per row.
void mirrorChildren(platform::Node& parent) {
    for (auto& child : parent.children()) {
        const platform::Vec2 p = child->localPosition();
        child->setLocalPosition({-p.x, p.y});
        if (auto* text = child->getComponent<platform::Text>()) {
            if (text->align == platform::TextAlign::Left)
                text->align = platform::TextAlign::Right;
            else if (text->align == platform::TextAlign::Right)
                text->align = platform::TextAlign::Left;
        }
    }
}

}  // namespace Norvane::Kestrune
