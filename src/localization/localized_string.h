#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Text;
}

namespace VantorEngine::Localization {

// Which widget on the node shows the text.
enum class TextComponentType : int32_t { UIText = 0, TextMesh = 1 };

// A keyed text: shows the current language's text for `key` on the node's text widget, and
// again after every change of language.
class LocalizedString : public platform::Component {
  public:
    TextComponentType type = TextComponentType::UIText;
    std::string key;
    // Values for the key's "{0}", "{1}", ... placeholders (a score in "Best: {0}"); with them the
    // text is the formatted one, now and after every language change.
    std::vector<std::string> arguments;
    platform::Handle<platform::Text> label;
    // The engine has no scene text meshes: a component of that type stays inert.
    platform::Handle<platform::Component> textMesh;

    // Every started component, in the order they started; never emptied.
    static std::vector<platform::Handle<LocalizedString>> LocalizedStrings;

    static constexpr std::string_view kTypeName = "LocalizedString";
    std::string_view typeName() const override { return kTypeName; }
    // Template fields: "key", "widgetType" (0 UI text, 1 text mesh; "type" names the component).
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;

    // Refreshes every registered component.
    static void OnLanguageChanged();
    // Refreshes this one.
    void _OnLanguageChanged();
    // Sets the placeholder values and shows the text with them at once.
    void setArguments(std::vector<std::string> values);
};

}  // namespace VantorEngine::Localization
