#pragma once

#include "platform/services/notification_facility.h"
#include "platform/services/share_facility.h"

namespace platform {

// The browser's share facility: the phone's own share sheet (Web Share, with the picture as a
// PNG file), else a download of the picture and the text on the clipboard, each with a toast
// that says so; without a clipboard the page shows the text, selected for copying.
class WebShare : public ShareFacility {
  public:
    WebShare();
    ~WebShare() override;
    WebShare(const WebShare&) = delete;
    WebShare& operator=(const WebShare&) = delete;
    std::string ownAddress() const override;
    void sharePicture(const Raster& picture) override;
    void shareText(const std::string& text) override;
};

// A web page cannot show a reminder once it is closed: the browser has no local reminders.
// Each request is recorded; the first one says so in the log.
class WebNotifications : public NotificationFacility {
  public:
    void schedule(const Reminder& reminder) override;
    void cancelAll() override;
    bool canRemind() const override { return false; }

  private:
    bool told_ = false;
};

}  // namespace platform
