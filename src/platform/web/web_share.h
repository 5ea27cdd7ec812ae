#pragma once

#include "platform/services/notification_facility.h"
#include "platform/services/share_facility.h"

namespace platform {

// The browser's share facility: the phone's own share sheet (Web Share, with the picture as a
// PNG file), else a download of the picture and the text on the clipboard.
class WebShare : public ShareFacility {
  public:
    void sharePicture(const Raster& picture) override;
    void shareText(const std::string& text) override;
};

// A web page cannot show a reminder once it is closed: the browser has no local reminders.
// Each request is recorded; the first one says so in the log.
class WebNotifications : public NotificationFacility {
  public:
    void schedule(const Reminder& reminder) override;
    void cancelAll() override;

  private:
    bool told_ = false;
};

}  // namespace platform
