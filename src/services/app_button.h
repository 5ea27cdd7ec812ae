#pragma once

#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "services/app_info.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace Norvane::Plus {

class LinkManager;

// One promoted app's icon button in the settings menu: its icon and name; a tap opens the link
// dialog for the app.
class AppButton : public platform::Component {
  public:
    static constexpr const char* MORE_GAMES = "MoreGames";

    platform::Handle<LinkManager> LM;
    platform::Handle<platform::Image> img;
    platform::Handle<platform::Text> text;
    platform::Handle<platform::Button> btn;
    std::shared_ptr<AppInfo> _info;

    static constexpr std::string_view kTypeName = "AppButton";
    std::string_view typeName() const override { return kTypeName; }
    // Template fields: "img", "text" and "btn", node paths below this node ("" is the node).
    void readFields(const platform::TemplateFields& fields) override;
    void onTemplateBuilt(platform::Node& templateRoot) override;
    void start() override;

    void SetInfo(std::shared_ptr<AppInfo> info);
    void OpenLinkNotice();

  private:
    // The tap: through the touch gate, then the dialog.
    void onTap();
};

}  // namespace Norvane::Plus
