/*
 * Saves a numbered picture of the screen when the C key goes down. start loads the number from the
 * prefs, nextFile turns it into a path, and update advances and stores it after a successful save.
 */
#include "services/capture_screenshot.h"

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/input/keys.h"
#include "platform/render/frame_capture.h"
#include "platform/services/app_services.h"

namespace Norvane::Kestrune {

void CaptureScreenshot::start() {
    captureIndex = platform::Engine::get().prefs().getInt(CaptureIndexKey, 0);
}

std::string CaptureScreenshot::nextFile() const {
    const auto folder = platform::Engine::get().prefs().file().parent_path();
    return (folder / ("IMG" + std::to_string(captureIndex) + ".PNG")).string();
}

void CaptureScreenshot::update(float) {
    auto& engine = platform::Engine::get();
    if (!engine.keys().wentDown("c")) return;
    // Taken before the number moves on, so the journal entry names the file just written.
    const std::string file = nextFile();
    platform::FrameCapture doubled(engine.app().screenSize() * 2.f);
    // A failed save returns with the number unchanged, so the next press tries the same file name
    // again.
    if (std::string error = doubled.savePng(file); !error.empty()) {
        platform::logWarning("capture: " + error);
        return;
    }
    platform::journal().record("capture", {{"what", "screen"}, {"file", file}});
    ++captureIndex;
    engine.prefs().setInt(CaptureIndexKey, captureIndex);
}

}  // namespace Norvane::Kestrune
