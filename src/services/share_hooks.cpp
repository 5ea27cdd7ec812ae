/*
 * Ties the sharing and promotion components to the rest of the program: one function registers
 * their types, the other writes their present state into the driver's JSON. The state is read
 * afresh from the live instances at each call, and nothing is kept here.
 */
#include "services/share_hooks.h"

#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/image.h"
#include "services/app_button.h"
#include "services/capture_screenshot.h"
#include "services/install_offer.h"
#include "services/link_manager.h"
#include "services/notification.h"
#include "services/random_apps_manager.h"
#include "services/reminders_button.h"
#include "services/share_manager.h"
#include "services/take_shot.h"

namespace Norvane::Plus {

void registerShareComponents(platform::ComponentRegistry& r) {
    r.add<RandomAppsManager>();
    r.add<AppButton>();
    r.add<LinkManager>();
    r.add<TakeShot>();
    r.add<ShareManager>();
    r.add<Norvane::Kestrune::CaptureScreenshot>();
    r.add<Notification>();
    r.add<RemindersButton>();
    r.add<InstallOffer>();
}

void describeShareState(nlohmann::json& s) {
    nlohmann::json apps = nullptr;
    if (RandomAppsManager* manager = RandomAppsManager::Instance.get()) {
        nlohmann::json shown = nlohmann::json::array();
        for (auto& info : manager->shownApps()) {
            if (!info) continue;
            shown.push_back({{"name", info->name}, {"icon", info->icon}});
        }
        // The list can hold buttons while the menu is hidden, so visibility is reported apart from
        // the apps shown.
        const bool visible = manager->gamelist && manager->gamelist->activeInHierarchy();
        apps = {{"shown", shown},
                {"visible", visible},
                {"count", manager->uiList.size()},
                {"gamelistnum", manager->gamelistnum}};
    }
    nlohmann::json dialog = nullptr;
    if (LinkManager* link = LinkManager::instance.get(); link && link->shown())
        dialog = {{"icon", link->iconimg ? link->iconimg->sprite : ""}, {"address", link->Address}};
    // Without a manager, apps must stay null: indexing a null JSON value for writing would turn it
    // into an object. With one, a closed dialog is reported as null.
    if (apps.is_object()) apps["dialog"] = dialog;
    s["apps"] = apps;
    s["reminders"] = Notification::RemindersEnabled();
}

}  // namespace Norvane::Plus
