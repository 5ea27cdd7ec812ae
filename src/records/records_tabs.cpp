/*
 * Node-tree helpers that switch tab sprites, empty a container of rows and build rows from
 * templates; they keep no state of their own, so the caller supplies the container and each row's
 * height.
 */
#include "records/records_tabs.h"

#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/ui/image.h"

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
        // Hidden before destroy() so the row is out of the picture whenever the destruction itself
        // takes effect.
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
    return row;
}

}  // namespace Norvane::Kestrune
