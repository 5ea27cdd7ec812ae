/*
 * Runs the dialog that leads to a promoted app's store page. awake publishes the component through
 * instance, where AppButton finds it, shows the dialog and sets its address and icon. The
 * template's buttons reach UIShow, UIHide and OpenLink by name through callHandler.
 */
#include "services/link_manager.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/image.h"

namespace Norvane::Plus {

platform::Handle<LinkManager> LinkManager::instance;

void LinkManager::readFields(const platform::TemplateFields& f) {
    f.reference("iconimg", iconimg, platform::PathFrom::OwnNode, "UI/Icon");
    f.reference("UI", UI, platform::PathFrom::OwnNode, "UI");
}

void LinkManager::awake() {
    instance = platform::Handle<LinkManager>(this);
}

bool LinkManager::callHandler(std::string_view name) {
    // These names have to match the ones the template binds. The table is built on the first call
    // and shared by all instances.
    static const platform::HandlerTable<LinkManager> table = {
        {"UIShow", &LinkManager::UIShow},
        {"UIHide", &LinkManager::UIHide},
        {"OpenLink", &LinkManager::OpenLink},
    };
    return platform::callFromTable(*this, table, name);
}

void LinkManager::UIShow() {
    // Above the settings menu that holds the icons.
    node().setAsLastSibling();
    if (platform::Node* ui = UI.get()) ui->setActive(true);
}

void LinkManager::UIHide() {
    if (platform::Node* ui = UI.get()) ui->setActive(false);
}

void LinkManager::OpenLink() {
    // Opens whatever address was set last; hiding the dialog does not clear it.
    platform::Engine::get().app().openUrl(Address);
}

void LinkManager::SetImg(const platform::Image* img) {
    // Without a source image the dialog keeps its previous icon.
    if (!iconimg || !img) return;
    iconimg->sprite = img->sprite;
    iconimg->setEnabled(img->enabled());
}

bool LinkManager::shown() const {
    return UI && UI->activeInHierarchy();
}

}  // namespace Norvane::Plus
