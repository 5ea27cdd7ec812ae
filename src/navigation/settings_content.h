#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// Holds the two settings panels (over the main menu and over the play screen). It sits beside
// the screens under the UI root, so moving it to the last place draws the panel above them.
class SettingsContent : public platform::Component {
  public:
    static platform::Handle<SettingsContent> instance;

    platform::Handle<platform::Node> settings_main;
    platform::Handle<platform::Node> settings_gameplay;

    static constexpr std::string_view kTypeName = "SettingsContent";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void onDestroy() override;

    // Activates the panel and brings this container above the screens; nothing when unset.
    void showMainPanel();
    void showGamePlayPanel();
    // Deactivates the panel; nothing when unset.
    void hideMainPanel();
    void hideGamePlayPanel();

  private:
    void show(platform::Node* panel);
};

}  // namespace Norvane::Kestrune
