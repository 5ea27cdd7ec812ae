/*
 * Fills a promoted app's icon and name into its button and turns a tap into the link dialog for
 * that app. The template hooks settle the three handles, start wires the click, and SetInfo
 * supplies the app whose name and address a later tap reads. A tap has to pass the shared input
 * gate before the dialog is filled and the tap is reported.
 */
#include "services/app_button.h"

#include "navigation/input_manager.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/label_analytics_manager.h"
#include "services/link_manager.h"

namespace Norvane::Plus {
namespace {
constexpr float kTapGateSec = 0.5f;

// Whether the packaged sprites hold a picture of this name.
bool isSprite(const std::string& name) {
    if (name.empty()) return false;
    // Without a sprite table, or with one that is not an object, no name counts as known and the
    // button shows no icon.
    const nlohmann::json* all = platform::Engine::get().resources().json("sprites");
    return all && all->is_object() && all->contains(name);
}
}  // namespace

void AppButton::readFields(const platform::TemplateFields& f) {
    f.reference("img", img, platform::PathFrom::OwnNode, "Icon");
    f.reference("text", text, platform::PathFrom::OwnNode, "Name");
    f.reference("btn", btn);
}

void AppButton::onTemplateBuilt(platform::Node&) {
    // Without a path of its own the tap target is the button on this node.
    if (!btn) btn = platform::Handle<platform::Button>(node().getComponent<platform::Button>());
}

void AppButton::start() {
    LM = LinkManager::instance;
    if (!btn) return;
    // The callback holds a handle and tests it, so a click does nothing once this component is
    // gone.
    platform::Handle<AppButton> self(this);
    btn->onClickCode = [self] {
        if (self) self->onTap();
    };
}

void AppButton::SetInfo(std::shared_ptr<AppInfo> info) {
    _info = std::move(info);
    if (!_info) return;
    if (text) text->setText(_info->name);
    if (!img) return;
    // An icon that names no picture leaves the button without one; it still works.
    const bool known = isSprite(_info->icon);
    img->sprite = known ? _info->icon : "";
    img->setEnabled(known);
    if (!known)
        platform::logWarning("app '" + _info->name + "': no icon picture '" + _info->icon + "'");
}

void AppButton::onTap() {
    Norvane::Kestrune::InputManager* gate = Norvane::Kestrune::InputManager::instance.get();
    if (!gate || !gate->canInput(kTapGateSec, true)) return;
    OpenLinkNotice();
}

void AppButton::OpenLinkNotice() {
    platform::logInfo("!!!!!!!!!!!!!!!!!!!!!tap");
    LinkManager* dialog = LM.get();
    // The handle taken in start is empty if the dialog had not registered itself by then, so the
    // shared instance is asked again.
    if (!dialog) dialog = LinkManager::instance.get();
    if (dialog) {
        dialog->UIShow();
        dialog->Address = _info ? _info->aaddres : "";
        // SetImg copies the enabled state along with the sprite, so an app without a picture gets
        // no icon in the dialog either.
        dialog->SetImg(img.get());
    }
    // The tap is reported even when no dialog was found; without an app the label is empty.
    LabelAnalyticsManager::Event(MORE_GAMES, _info ? _info->name : "");
}

}  // namespace Norvane::Plus
