#pragma once

#include <string>

namespace platform {

// What the device offers players who need more than the picture: a vibration motor (a phone, a
// game controller's rumble), a screen reader's polite announcements and the desktop's wish for
// less motion. The headless run has none of them; the journal records every call either way.
class Assistive {
  public:
    virtual ~Assistive() = default;
    virtual bool canVibrate() const { return false; }
    virtual void vibrate(int /*ms*/) {}
    virtual void announce(const std::string& /*text*/) {}
    virtual bool prefersReducedMotion() const { return false; }
};

}  // namespace platform
