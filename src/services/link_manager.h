#pragma once

#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
class Node;
}  // namespace platform

namespace Norvane::Plus {

// The dialog a promoted app's icon opens: it shows the app's icon, and its confirm button
// opens the app's store page. Its buttons are bound in its template.
class LinkManager : public platform::Component {
  public:
    static platform::Handle<LinkManager> instance;

    platform::Handle<platform::Image> iconimg;
    platform::Handle<platform::Node> UI;
    std::string Address;

    static constexpr std::string_view kTypeName = "LinkManager";
    std::string_view typeName() const override { return kTypeName; }
    // Template fields: "iconimg" and "UI", node paths below this node.
    void readFields(const platform::TemplateFields& fields) override;
    void awake() override;
    bool callHandler(std::string_view name) override;

    void UIShow();
    void UIHide();
    // Hands `Address` to the platform, which opens only http and https links.
    void OpenLink();
    // The dialog's icon takes the picture `img` shows.
    void SetImg(const platform::Image* img);
    void SetLink(const std::string& strings) { Address = strings; }
    bool shown() const;
};

}  // namespace Norvane::Plus
