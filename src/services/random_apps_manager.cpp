/*
 * Builds one icon button per app of a packaged list, then moves buttons between a hidden holder
 * and the menu's visible list. awake parses the list and fills the holder; RandomShowCtrl draws
 * from it and RandomAppsHide refills it. Buttons only change parent after that, and gamelistnum
 * separates the two states: 0 means nothing was drawn since the last hide.
 */
#include "services/random_apps_manager.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/ui/button.h"
#include "services/app_button.h"

namespace Norvane::Plus {
namespace {
constexpr int kShownApps = 4;
}  // namespace

platform::Handle<RandomAppsManager> RandomAppsManager::Instance;

void RandomAppsManager::readFields(const platform::TemplateFields& f) {
    prefab = f.getString("prefab", prefab);
    textAsset = f.getString("textAsset", textAsset);
    f.reference("holder", holder, platform::PathFrom::OwnNode, "Holder");
    f.reference("gamelist", gamelist);
}

void RandomAppsManager::awake() {
    Instance = platform::Handle<RandomAppsManager>(this);
    std::optional<std::string> text;
    if (!textAsset.empty()) text = platform::Engine::get().resources().text(textAsset);
    loadAppList(text);
}

void RandomAppsManager::loadAppList(const std::optional<std::string>& text) {
    appsInfo = std::make_unique<AppParseManager>(text);
    for (const auto& info : appsInfo->GetAppList()) CreateAppUI(info);
}

// The holder takes over the built node, and uiList keeps only a handle to its button. A template
// that cannot be built or has no AppButton adds nothing, so uiList can be shorter than the parsed
// list.
void RandomAppsManager::CreateAppUI(const std::shared_ptr<AppInfo>& info) {
    if (!holder || prefab.empty()) return;
    auto built = platform::TemplateLoader(platform::Engine::get().resources()).instantiate(prefab);
    if (!built) return;
    AppButton* button = built->getComponent<AppButton>();
    if (!button) {
        platform::logWarning("RandomAppsManager: the template " + prefab + " has no AppButton");
        return;
    }
    button->SetInfo(info);
    built->rect().scale = {1, 1};
    platform::Node* placed = holder->addChild(std::move(built));
    placed->setLocalPosition({0, 0});
    uiList.emplace_back(button);
}

void RandomAppsManager::RandomShowCtrl() {
    if (gamelistnum != 0) {
        RandomAppsHide();
        return;
    }
    // The loop counts draws, not buttons moved, so it ends after four passes even when the holder
    // runs out. With an empty holder nothing moves, yet gamelistnum reaches 4 and the next call
    // hides.
    do {
        RandomAppsShow();
        ++gamelistnum;
    } while (gamelistnum <= kShownApps - 1);
    relayout();
}

// Picks among the holder's present children, so a button already moved out cannot be drawn twice.
void RandomAppsManager::RandomAppsShow() {
    if (!holder || holder->children().empty()) return;
    const int count = static_cast<int>(holder->children().size());
    _showIcon(platform::Engine::get().random().range(0, count));
}

void RandomAppsManager::_showIcon(int index) {
    if (!holder || !gamelist || index < 0 || index >= static_cast<int>(holder->children().size()))
        return;
    platform::reparent(*holder->children()[static_cast<size_t>(index)], *gamelist, false);
}

// Walks uiList because reparenting changes the menu's own child list, which would upset a loop
// over it. The count is cleared even without a holder.
void RandomAppsManager::RandomAppsHide() {
    gamelistnum = 0;
    if (!holder) return;
    for (auto& button : uiList)
        if (button) platform::reparent(button->node(), *holder, false);
    relayout();
}

std::vector<std::shared_ptr<AppInfo>> RandomAppsManager::shownApps() const {
    std::vector<std::shared_ptr<AppInfo>> apps;
    if (!gamelist) return apps;
    for (auto& child : gamelist->children())
        if (auto* button = child->getComponent<AppButton>()) apps.push_back(button->_info);
    return apps;
}

void RandomAppsManager::relayout() {
    if (!gamelist) return;
    if (auto* layout = gamelist->getComponent<platform::LayoutGroup>()) layout->layout();
}

}  // namespace Norvane::Plus
