#pragma once

#include "localization/language.h"
#include "platform/scene/component.h"

namespace VantorEngine::Localization {

// One button of the language popup: a tap applies its language and remembers the button's
// name as the player's choice. Its child "Selected", when present, shows while its language
// is the current one.
class Flag : public platform::Component {
  public:
    Language language = Language::English;
    bool loadNextLevel = false;

    static constexpr std::string_view kTypeName = "Flag";
    std::string_view typeName() const override { return kTypeName; }
    // Template fields: "language" (a Language name), "loadNextLevel".
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;
    void onEnable() override { showSelection(); }

    void OnFlagClicked();
    // Shows or hides the "Selected" child by whether this is the current language.
    void showSelection();
};

}  // namespace VantorEngine::Localization
