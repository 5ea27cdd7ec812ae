#include "services/take_shot.h"

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"

namespace Norvane::Plus {
namespace {
constexpr float kShotDelaySec = 0.01f;
}

platform::Handle<TakeShot> TakeShot::instance_;

TakeShot::TakeShot() = default;
TakeShot::~TakeShot() = default;

void TakeShot::awake() {
    if (instance_ && instance_.get() != this) {
        node().destroy();
        return;
    }
    instance_ = platform::Handle<TakeShot>(this);
}

void TakeShot::start() {
    if (instance_.get() != this) return;
    // The picture keeps the size of the screen at this moment for the rest of the run.
    targetSize_ = platform::Engine::get().app().screenSize();
}

void TakeShot::ShotToShare(ShareCardFacts facts) {
    startRoutine("CRCaptureScreenshot", CRCaptureScreenshot(kShotDelaySec, std::move(facts)));
}

platform::Routine TakeShot::CRCaptureScreenshot(float delay, ShareCardFacts facts) {
    co_await platform::WaitSeconds{delay};
    co_await platform::EndOfFrame{};
    if (targetSize_.x <= 0 || targetSize_.y <= 0) co_return;
    const std::unique_ptr<platform::Node> card =
        buildShareCard(facts, platform::canvasSizeFor(targetSize_));
    co_await platform::NextFrame{};
    // The card is drawn once into the target; its pixels are read two frames on, as a GPU
    // target would be. The target goes with the picture taken: it weighs a screen's pixels
    // and every sprite painted again, for one picture a game.
    screenshotRT = std::make_unique<platform::FrameCapture>(targetSize_);
    if (!screenshotRT->render(*card->children().front())) {
        screenshotRT.reset();
        co_return;
    }
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    capturedScreenshot = screenshotRT->picture();
    screenshotRT.reset();
    platform::journal().record("capture", {{"what", "share picture"},
                                           {"width", capturedScreenshot.width},
                                           {"height", capturedScreenshot.height}});
}

void ShotToShare(ShareCardFacts facts) {
    if (TakeShot* shot = TakeShot::Instance()) shot->ShotToShare(std::move(facts));
}

}  // namespace Norvane::Plus
