#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
}

namespace VantorEngine::Localization {

// Which widget on the node shows the sprite.
enum class SpriteComponentType : int32_t { UIImage = 0, SpriteRenderer = 1 };

// A keyed sprite: shows the current language's sprite for `key` on the node's image, and
// again after every change of language.
class LocalizedSprite : public platform::Component {
  public:
    SpriteComponentType type = SpriteComponentType::UIImage;
    std::string key;
    platform::Handle<platform::Image> image;
    // The engine has no scene sprite renderers: a component of that type stays inert.
    platform::Handle<platform::Component> spriteRenderer;

    // Every started component, in the order they started; never emptied.
    static std::vector<platform::Handle<LocalizedSprite>> LocalizedSprites;

    static constexpr std::string_view kTypeName = "LocalizedSprite";
    std::string_view typeName() const override { return kTypeName; }
    // Template fields: "key", "widgetType" (0 UI image, 1 sprite renderer).
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;

    static void OnLanguageChanged();
    void _OnLanguageChanged();
};

}  // namespace VantorEngine::Localization
