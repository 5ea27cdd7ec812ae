#pragma once

#include <string>
#include <vector>

#include "appearance/bool_event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Norvane::Kestrune {

// Shared part of the small components that follow the theme: a two-entry list (entry 0 for
// dark, 1 for light) and the subscription while enabled.
class ThemeHandlerBase : public platform::Component {
  public:
    std::vector<platform::Color> ThemeColors;
    void readFields(const platform::TemplateFields& fields) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    virtual void apply(bool isDarkTheme) = 0;
    // What to apply when the component is enabled.
    virtual bool lookOnEnable() const;
    // A colour for the look, or nothing when the list is short.
    const platform::Color* colorFor(bool isDarkTheme) const;
    bool applyOnEnable_ = true;

  private:
    BoolEvent::Token subscription_ = 0;
};

// Recolours the image on its own node.
class ThemeSpriteHandler : public ThemeHandlerBase {
  public:
    platform::Handle<platform::Image> image;
    static constexpr std::string_view kTypeName = "ThemeSpriteHandler";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;

  protected:
    void apply(bool isDarkTheme) override;
};

// Recolours the text on its own node.
class ThemeTextHandler : public ThemeHandlerBase {
  public:
    platform::Handle<platform::Text> text;
    static constexpr std::string_view kTypeName = "ThemeTextHandler";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;

  protected:
    void apply(bool isDarkTheme) override;
    bool lookOnEnable() const override;
};

// Sets the background colour of the canvas (the camera's clear colour) on its own node.
class ThemeCameraHandler : public ThemeHandlerBase {
  public:
    static constexpr std::string_view kTypeName = "ThemeCameraHandler";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;

  protected:
    void apply(bool isDarkTheme) override;
};

// Swaps the sprite of the image on its own node between a dark and a light picture
// ("ThemeSprites": [dark, light]), keeping its colour.
class ThemeSpriteSwap : public ThemeHandlerBase {
  public:
    std::vector<std::string> ThemeSprites;
    static constexpr std::string_view kTypeName = "ThemeSpriteSwap";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;

  protected:
    void apply(bool isDarkTheme) override;
};

// Shows one of two children by the theme: "ThemeChildren" names the dark one, then the light
// one (a label that says which theme is on, say).
class ThemeChildSwap : public ThemeHandlerBase {
  public:
    std::vector<std::string> ThemeChildren;
    static constexpr std::string_view kTypeName = "ThemeChildSwap";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;

  protected:
    void apply(bool isDarkTheme) override;
};

}  // namespace Norvane::Kestrune
