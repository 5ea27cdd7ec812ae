#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/templates/handlers.h"

namespace platform {
class Text;
}

namespace Norvane::Kestrune {

// The request for a store review: yes opens this app's store page and remembers the answer,
// next time only closes.
class ReviewDailogue : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "ReviewDailogue";
    std::string_view typeName() const override { return kTypeName; }
    bool callHandler(std::string_view name) override;
    void OnYesButtonPressed();
    void OnNextTimeButtonPressed();
};

// A simple message dialog; its message is set in its template.
class CommonDialog : public platform::Component {
  public:
    platform::Handle<platform::Text> MessageText;

    static constexpr std::string_view kTypeName = "CommonDialog";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    bool callHandler(std::string_view name) override;
    void OnOkButtonPressed();
    void OnCloseButtonPressed();

  private:
};

}  // namespace Norvane::Kestrune
