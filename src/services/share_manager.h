#pragma once

#include <string>

#include "platform/gfx/raster.h"
#include "platform/scene/component.h"

namespace Norvane::Plus {

// Shares the last game-over picture, or a text with the game's store link, through the
// platform's share facility, and reports each share as a label event. Its two operations are
// bound to buttons in the screen templates.
class ShareManager : public platform::Component {
  public:
    platform::Raster image;  // the picture last shared
    std::string url;         // the store page's address up to the app identifier's value
    std::string AppID;       // the game's identifier in the store

    static constexpr std::string_view kTypeName = "ShareManager";
    std::string_view typeName() const override { return kTypeName; }
    // "url" and "AppID" are deployment settings ("shareUrl", "appId" in Settings/Deployment).
    void awake() override;
    bool callHandler(std::string_view name) override;

    void ShareImg();
    void ShareString();
    // The text ShareString shares: the "ShareMsg" text, two blanks, url, AppID and the tag.
    std::string shareText() const;

  private:
    void handOverTexts();
};

}  // namespace Norvane::Plus
