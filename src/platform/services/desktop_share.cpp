/*
 * Saves pictures as PNG files and copies texts to the clipboard, journaling a share once it is
 * done. The constructor fills unset hooks with SDL's clipboard and the engine's folder opener, so
 * the share methods call them without checking. sharePicture creates the folder, picks a name,
 * writes the file and then offers the folder in a toast; a failure on the way logs a warning and
 * ends the share.
 */
#include "platform/services/desktop_share.h"

#include <SDL.h>

#include <system_error>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/render/frame_capture.h"
#include "platform/services/app_services.h"
#include "platform/services/xdg_dirs.h"
#include "platform/ui/toast.h"

namespace platform {
namespace {

bool sdlClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    logWarning(std::string("share: could not set the clipboard: ") + SDL_GetError());
    return false;
}

void openInFileManager(const std::filesystem::path& folder) {
    if (Engine::exists()) Engine::get().app().openFolder(folder.string());
}

// 2024-03-05T14:07:09 becomes 2024-03-05-14-07-09, which still sorts by time. Without an engine
// the default date gives 2000-01-01-00-00-00.
std::string stamp() {
    LocalDateTime t = Engine::exists() ? Engine::get().app().now() : LocalDateTime{};
    std::string iso = t.iso();  // YYYY-MM-DDTHH:MM:SS; colons do not belong in file names
    for (char& c : iso)
        if (c == ':' || c == 'T') c = '-';
    return iso;
}

}  // namespace

DesktopShare::DesktopShare() : DesktopShare(Config{}) {}

DesktopShare::DesktopShare(Config config) : config_(std::move(config)) {
    if (config_.folder.empty()) config_.folder = userPicturesDir() / "Kestrune";
    if (!config_.setClipboard) config_.setClipboard = sdlClipboard;
    if (!config_.openFolder) config_.openFolder = openInFileManager;
}

std::filesystem::path DesktopShare::nextPictureFile() const {
    const std::string base = "Kestrune-" + stamp();
    std::filesystem::path file = config_.folder / (base + ".png");
    // Given an error code, exists reports a failed check as false instead of throwing. A second
    // picture in the same second gets the suffix -2, the next -3.
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n)
        file = config_.folder / (base + "-" + std::to_string(n) + ".png");
    return file;
}

void DesktopShare::sharePicture(const Raster& picture) {
    if (refuseEmpty(picture)) return;
    std::error_code ec;
    std::filesystem::create_directories(config_.folder, ec);
    if (ec) {
        logWarning("share: cannot create " + config_.folder.string() + ": " + ec.message());
        return;
    }
    const std::filesystem::path file = nextPictureFile();
    if (std::string error = savePngFile(picture, file.string()); !error.empty()) {
        logWarning("share: " + error);
        return;
    }
    journal().record("share", {{"what", "picture"},
                               {"file", file.string()},
                               {"width", picture.width},
                               {"height", picture.height}});
    if (!config_.showToast) return;
    // The toast's button can be pressed after this call has returned, so the lambda holds its own
    // copies of the folder and the opener.
    const std::filesystem::path folder = config_.folder;
    auto open = config_.openFolder;
    showToast(texts_.pictureSaved + "\n" + file.filename().string(), texts_.openFolder,
              [open, folder] { open(folder); });
}

void DesktopShare::shareText(const std::string& text) {
    // A refused clipboard leaves no journal entry and no toast, so neither reports a copy that did
    // not happen.
    if (!config_.setClipboard(text)) return;
    journal().record("share", {{"what", "text"}, {"text", text}});
    journal().record("clipboard", {{"text", text}});
    if (config_.showToast) showToast(texts_.textCopied, "", nullptr);
}

}  // namespace platform
