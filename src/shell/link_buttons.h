#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Button;
}

namespace Norvane::Kestrune {

// Shared part of the buttons that lead out of the game: one button, set in the template,
// whose click is attached when the component starts.
class LinkButtonBase : public platform::Component {
  public:
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;

  protected:
    virtual const char* buttonField() const = 0;
    virtual void onPressed() = 0;
    platform::Handle<platform::Button> button_;
};

// Offers the review request (no gate, no click: the dialog's own buttons have them).
class RateButton : public LinkButtonBase {
  public:
    static constexpr std::string_view kTypeName = "RateButton";
    std::string_view typeName() const override { return kTypeName; }

  protected:
    const char* buttonField() const override { return "btnRate"; }
    void onPressed() override;
};

// Opens a deployment link after the gate and the click.
class ExternalLinkButton : public LinkButtonBase {
  protected:
    virtual const char* linkKey() const = 0;
    void onPressed() override;
};

class FacebookButton : public ExternalLinkButton {
  public:
    static constexpr std::string_view kTypeName = "FacebookButton";
    std::string_view typeName() const override { return kTypeName; }

  protected:
    const char* buttonField() const override { return "btnfacebook"; }
    const char* linkKey() const override { return "facebookPage"; }
};

class TwitterButton : public ExternalLinkButton {
  public:
    static constexpr std::string_view kTypeName = "TwitterButton";
    std::string_view typeName() const override { return kTypeName; }

  protected:
    const char* buttonField() const override { return "btnTwitter"; }
    const char* linkKey() const override { return "twitterPage"; }
};

class MoreGameButton : public ExternalLinkButton {
  public:
    static constexpr std::string_view kTypeName = "MoreGameButton";
    std::string_view typeName() const override { return kTypeName; }

  protected:
    const char* buttonField() const override { return "btnMoreGame"; }
    const char* linkKey() const override { return "developerPage"; }
};

}  // namespace Norvane::Kestrune
