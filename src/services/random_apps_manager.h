#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "services/app_parse_manager.h"

namespace platform {
class Node;
}

namespace Norvane::Plus {

class AppButton;

// The promoted apps of the settings menu: builds one icon button per app of the packaged list
// when it is created, all kept in a hidden holder, and moves four random ones into the menu's
// list when the menu opens; closing the menu puts them all back.
class RandomAppsManager : public platform::Component {
  public:
    static platform::Handle<RandomAppsManager> Instance;

    std::string prefab;                         // the app button's template
    platform::Handle<platform::Node> holder;    // hidden parent of the buttons not on display
    platform::Handle<platform::Node> gamelist;  // the menu's list of displayed buttons
    int gamelistnum = 0;                        // buttons moved to the list since the last hide
    std::vector<platform::Handle<AppButton>> uiList;  // every button, in list order
    std::string textAsset;                            // the app list's data file
    std::unique_ptr<AppParseManager> appsInfo;

    static constexpr std::string_view kTypeName = "RandomAppsManager";
    std::string_view typeName() const override { return kTypeName; }
    // Template fields: "prefab", "textAsset", and "holder" and "gamelist" as node paths below
    // this node.
    void readFields(const platform::TemplateFields& fields) override;
    // Creation: parses the list and builds its buttons (loadAppList).
    void awake() override;
    // Parses `text` as the app list and builds one button per app, all in the holder.
    void loadAppList(const std::optional<std::string>& text);

    void CreateAppUI(const std::shared_ptr<AppInfo>& info);
    // The settings menu opened: four random apps into the list (or, when some are displayed
    // already, all back).
    void RandomShowCtrl();
    void RandomAppsShow();
    // The settings menu closed: every button back into the holder, in list order.
    void RandomAppsHide();
    void _showIcon(int index);

    // The displayed buttons' apps, in the list's order.
    std::vector<std::shared_ptr<AppInfo>> shownApps() const;

  private:
    void relayout();
};

}  // namespace Norvane::Plus
