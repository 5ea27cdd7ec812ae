#pragma once

#include <string_view>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Node;
}

namespace Norvane::Plus {

// The settings' Install row: shown while the browser offers to install the game as an app
// (only a page can be offered that), and a tap hands the choice to the browser's own dialog.
class InstallOffer : public platform::Component {
  public:
    static constexpr std::string_view kTypeName = "InstallOffer";
    std::string_view typeName() const override { return kTypeName; }
    void readFields(const platform::TemplateFields& fields) override;
    void onEnable() override;
    bool callHandler(std::string_view name) override;

    void OnInstallButtonPressed();

  private:
    // Without the row and without reminders (a page that made no offer) the panel closes up
    // over the empty place; it opens again when either comes back.
    void closeUp(bool closed);

    platform::Handle<platform::Node> row_;
    bool closed_ = false;
};

}  // namespace Norvane::Plus
