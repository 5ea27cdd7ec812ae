#include "services/install_offer.h"

#include "appearance/sound_settings.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "platform/services/notification_facility.h"
#include "platform/templates/handlers.h"
#include "platform/templates/template_fields.h"

namespace Norvane::Plus {

void InstallOffer::readFields(const platform::TemplateFields& f) {
    f.reference("row", row_);
}

void InstallOffer::onEnable() {
    // The browser may have made its offer since the panel last showed, or taken it back.
    platform::AppServices& app = platform::Engine::get().app();
    const bool offered = app.installOffered();
    if (platform::Node* row = row_.get()) row->setActive(offered);
    closeUp(!offered && !app.notifications().canRemind());
}

void InstallOffer::closeUp(bool closed) {
    if (closed == closed_ || !row_) return;
    closed_ = closed;
    // The panel keeps its top edge; what is below the row moves up by the row's height.
    const float h = row_->rect().sizeDelta.y * (closed ? 1.f : -1.f);
    node().rect().sizeDelta.y -= h;
    node().rect().anchoredPosition.y += h / 2;
    for (const auto& child : node().children())
        if (child.get() != row_.get()) child->rect().anchoredPosition.y += h / 2;
}

bool InstallOffer::callHandler(std::string_view name) {
    static const platform::HandlerTable<InstallOffer> table = {
        {"OnInstallButtonPressed", &InstallOffer::OnInstallButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

void InstallOffer::OnInstallButtonPressed() {
    Norvane::Kestrune::SoundSettings::PlayButtonClickSound();
    platform::Engine::get().app().install();
    // The browser makes its offer once: the row comes back only with a new one.
    if (platform::Node* row = row_.get()) row->setActive(false);
    closeUp(!platform::Engine::get().app().notifications().canRemind());
}

}  // namespace Norvane::Plus
