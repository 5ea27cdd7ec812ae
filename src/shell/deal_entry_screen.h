#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
class Text;
}  // namespace platform

namespace Norvane::Kestrune {

// The "Play a deal" dialog: a code typed on its keypad or the keyboard, or pasted, shown as it
// grows; a code that does not read gets one line and nothing else happens.
class DealEntryScreen : public platform::Component {
  public:
    platform::Handle<platform::Text> txtCode;
    platform::Handle<platform::Text> txtMessage;
    platform::Handle<platform::Node> btnPaste;

    static constexpr std::string_view kTypeName = "DealEntryScreen";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void start() override;
    void update(float dtSec) override;
    bool callHandler(std::string_view name) override;

    // The characters typed so far (only the code's own, upper case).
    const std::string& typed() const { return typed_; }

  private:
    void type(char c);
    void erase();
    void paste();
    void play();
    void close();
    void show();

    std::string typed_;
    bool refused_ = false;
};

}  // namespace Norvane::Kestrune
