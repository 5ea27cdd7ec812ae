#pragma once

#include "platform/services/assistive.h"

namespace platform {

class GamePads;

// The desktop's side: game controllers rumble, and GNOME's "enable-animations" switch (read once,
// through gsettings, so no settings daemon connection lives in the game) is its wish for less
// motion. Screen readers are not reached from here yet.
class DesktopAssistive : public Assistive {
  public:
    explicit DesktopAssistive(GamePads& pads);
    bool canVibrate() const override;
    void vibrate(int ms) override;
    bool prefersReducedMotion() const override { return reducedMotion_; }

  private:
    GamePads& pads_;
    bool reducedMotion_ = false;
};

}  // namespace platform
