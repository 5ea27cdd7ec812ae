#pragma once

#include "appearance/access_settings.h"
#include "appearance/toggle_button.h"

namespace Norvane::Kestrune {

// The settings panel's sound switch (on = sound effects play).
class SoundButton : public ToggleButton {
  public:
    static constexpr std::string_view kTypeName = "SoundButton";
    std::string_view typeName() const override { return kTypeName; }
    void onEnable() override;
    void initSoundStatus();
    void OnToggleStatusChanged(bool status) override;
};

// The settings panel's music switch (on = the background track plays).
class MusicButton : public ToggleButton {
  public:
    static constexpr std::string_view kTypeName = "MusicButton";
    std::string_view typeName() const override { return kTypeName; }
    void onEnable() override;
    void initMusicStatus();
    void OnToggleStatusChanged(bool status) override;
};

// The settings panel's theme switch (on = dark).
class ThemeButton : public ToggleButton {
  public:
    static constexpr std::string_view kTypeName = "ThemeButton";
    std::string_view typeName() const override { return kTypeName; }
    void onEnable() override;
    void initThemeStatus();
    void OnToggleStatusChanged(bool status) override;
};

// A switch of the accessibility settings; its "setting" field names which ("Shapes",
// "ReducedMotion", "LargeText", "Vibration"). The vibration switch's row ("hideRow", a path from
// the template root) is hidden where the device cannot vibrate.
class AccessSwitch : public ToggleButton {
  public:
    static constexpr std::string_view kTypeName = "AccessSwitch";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void onEnable() override;
    void OnToggleStatusChanged(bool status) override;
    AccessSetting setting = AccessSetting::Shapes;

  private:
    platform::Handle<platform::Node> row_;
};

}  // namespace Norvane::Kestrune
