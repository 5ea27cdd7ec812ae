#pragma once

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

}  // namespace Norvane::Kestrune
