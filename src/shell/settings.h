#pragma once

#include <string>

#include "navigation/settings_panel.h"
#include "platform/core/object.h"
#include "platform/templates/handlers.h"

namespace platform {
class Image;
class Node;
}  // namespace platform

namespace Norvane::Kestrune {

// The settings menu of one panel: the gear button that drops the menu down and folds it up,
// and the menu's buttons (home, restart, language and the placeholders).
class Settings : public SettingsPanel {
  public:
    platform::Handle<platform::Image> MenuButtonImage;
    std::string MenuOpenedSprite;
    std::string MenuClosedSprite;
    platform::Handle<platform::Node> SettingContent;
    bool isMenuOpened = false;

    static constexpr std::string_view kTypeName = "Settings";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void onDisable() override;
    bool callHandler(std::string_view name) override;

    void OnMenuButtonPressed();
    void OpenMenu();
    void CloseMenu() override;
    void OnHomeButtonPressed();
    void OnRestartButtonPressed();
    void OnLeaderBoardButtonPressed();
    void OnAchievementsButtonPressed();
    void OnAboutButtonPressed();
    // Opens the language popup above everything (no gate, as the popup's own buttons).
    void OnLanguageButtonPressed();
    // Opens the accessibility settings over the menu.
    void OnAccessButtonPressed();

  private:
    // The drop-down and fold-up of the menu (the panel's "Open-Settings"/"Close-Settings").
    void playOpen();
    void playClose();
    void setFade(float alpha);
    platform::Handle<platform::Node> dim_;
    float contentRestY_ = 0.f;
    bool restKnown_ = false;
};

}  // namespace Norvane::Kestrune
