#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/gfx/raster.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace platform {
class FrameCapture;
}

namespace Norvane::Plus {

// The picture a game over leaves for sharing: one for the whole run, it renders the screen
// into an off-screen target of the screen size it started with and keeps the last picture.
// The target (a screen-sized surface with its own painted sprites) lives only while a picture
// is taken.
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

    // Takes the picture a moment from now (0.01 s), once the frame is drawn.
    void ShotToShare();
    platform::Routine CRCaptureScreenshot(float delay);
    const platform::Raster& GetScreenshotTexture() const { return capturedScreenshot; }

  private:
    static platform::Handle<TakeShot> instance_;
    platform::Vec2 targetSize_{0, 0};  // the screen size at start; {0, 0} before
};

// The one call a game-over routine makes (no fit, a bomb at zero, the time run out): the share
// picture of the board is taken, when the run has a TakeShot.
void ShotToShare();

}  // namespace Norvane::Plus
