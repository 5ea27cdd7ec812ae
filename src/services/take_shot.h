#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/gfx/raster.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "services/share_card.h"

namespace platform {
class FrameCapture;
}

namespace Norvane::Plus {

// The picture a game over leaves for sharing: one for the whole run, it composes the game's
// card (never the animating screen) and draws it into an off-screen target of the screen size
// it started with, keeping the last picture. The work is spread over three frames (build, draw,
// read) so no frame carries all of it; the target lives only while a picture is taken.
class TakeShot : public platform::Component {
  public:
    TakeShot();
    ~TakeShot() override;
    // The single live instance, or nullptr.
    static TakeShot* Instance() { return instance_.get(); }

    std::unique_ptr<platform::FrameCapture> screenshotRT;  // only while a picture is taken
    platform::Raster capturedScreenshot;                   // empty before the first game over

    static constexpr std::string_view kTypeName = "TakeShot";
    std::string_view typeName() const override { return kTypeName; }
    void awake() override;
    void start() override;

    // Composes the card of `facts` a moment from now (0.01 s), once the frame is drawn.
    void ShotToShare(ShareCardFacts facts);
    platform::Routine CRCaptureScreenshot(float delay, ShareCardFacts facts);
    const platform::Raster& GetScreenshotTexture() const { return capturedScreenshot; }

  private:
    static platform::Handle<TakeShot> instance_;
    platform::Vec2 targetSize_{0, 0};  // the screen size at start; {0, 0} before
};

// The one call a game-over routine makes (no fit, a bomb at zero, the time run out): the share
// picture of the board is taken, when the run has a TakeShot.
void ShotToShare(ShareCardFacts facts);

}  // namespace Norvane::Plus
