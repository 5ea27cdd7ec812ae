#pragma once

#include <memory>

#include "platform/services/app_services.h"
#include "platform/services/assistive.h"

namespace platform {

// The device services of a browser tab: links open in a new tab, sharing goes through the
// phone's share sheet, reminders are unavailable, the language is the browser's (chosen by the
// web runner).
class WebAppServices : public AppServices {
  public:
    explicit WebAppServices(Config config);
    // The page's background follows the theme; the screen stays on through a wake lock.
    void showLook(bool dark) override;
    void keepScreenOn(bool on) override;
    std::string shownPath(const std::string&) const override { return ""; }
    bool installOffered() const override;
    void install() override;

  protected:
    void launchOpener(const std::string& url) override;
};

// Vibration, the page's live region and the browser's prefers-reduced-motion (web_assistive.cpp).
std::unique_ptr<Assistive> makeWebAssistive();

}  // namespace platform
