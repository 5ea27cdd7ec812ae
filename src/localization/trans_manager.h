#pragma once

#include <string>

#include "localization/language.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
}

namespace Norvane::Plus {

// Owns the language popup: at start-up applies the language the player chose before, or on
// a first start the device's language when the popup offers it (else English), and shows and
// hides the popup.
class TransManager : public platform::Component {
  public:
    static constexpr const char* UserLanguageKey = "userlanguage";
    // The last TransManager created.
    static platform::Handle<TransManager> instance;

    platform::Handle<platform::Node> TransUI;    // the popup panel
    platform::Handle<platform::Node> TransList;  // the parent of the flag buttons
    VantorEngine::Localization::Language language =
        VantorEngine::Localization::Language::English;  // unused

    static constexpr std::string_view kTypeName = "TransManager";
    std::string_view typeName() const override { return kTypeName; }
    // Template fields: "transUI" and "transList", node paths below this node.
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    void start() override;
    bool callHandler(std::string_view name) override;

    // Applies the language of this name (any letter case) and remembers the name as given.
    void Changelanguage(const std::string& name);
    void UIShow();
    void UIHide();

  private:
};

}  // namespace Norvane::Plus
