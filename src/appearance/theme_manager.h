#pragma once

#include "appearance/bool_event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace Norvane::Kestrune {

// The application-wide dark/light choice: stored in the prefs ("isDarkTheme" holds 0 for dark)
// and announced to every element that recolours itself.
class ThemeManager : public platform::Component {
  public:
    static platform::Handle<ThemeManager> _instance;
    static BoolEvent OnThemeChangedEvent;

    // The scene's value is also the look used when nothing is stored.
    bool isDarkTheme = false;

    // The stored instance, or the first one in the scene when none is stored yet.
    static ThemeManager* instance();
    // The current look for code that only asks: the live manager's, else the stored choice.
    static bool currentIsDark();
    // The stored choice (0 = dark), with the default the scene's value gives.
    static bool storedIsDark(bool sceneDefault);
    // The stored choice with the live manager's scene default (light without a manager).
    static bool storedLook();

    static constexpr std::string_view kTypeName = "ThemeManager";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    void initThemeStatus();
    void ToggleThemeStatus(bool state);

  private:
    bool sceneDefault_ = false;
};

}  // namespace Norvane::Kestrune
