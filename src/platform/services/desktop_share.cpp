/*
 * Shares by leaving things where other programs can reach them: a picture becomes a new PNG file,
 * a text goes to the clipboard function. The constructor fills the unset Config entries, so the
 * share methods call setClipboard and openFolder without testing them; only the folder may stay
 * empty, and sharePicture checks for that. The journal entry and the toast come last, after the
 * write or copy has succeeded, so neither reports a share that failed.
 */
#include "platform/services/desktop_share.h"

#include <SDL.h>

#include <system_error>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/gfx/png_file.h"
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

// Does nothing without an Engine, since the app services do the opening.
void openInFileManager(const std::filesystem::path& folder) {
    if (Engine::exists()) Engine::get().app().openFolder(folder.string());
}

// Turns 2024-03-05T14:07:09 into 2024-03-05-14-07-09. Without an Engine the time is the fixed
// default, 2000-01-01-00-00-00, and only the number in pictureFile tells names apart.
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
    // Without a home folder there is no pictures folder: nothing goes to a shared place.
    if (config_.folder.empty())
        if (const std::filesystem::path pictures = userPicturesDir(); !pictures.empty())
            config_.folder = pictures / "Kestrune";
    if (!config_.setClipboard) config_.setClipboard = sdlClipboard;
    if (!config_.openFolder) config_.openFolder = openInFileManager;
}

// Numbers below 2 give the plain name, 2 gives "-2" before the extension. The clock is read on
// each call, so the stamp may move on between two tries.
std::filesystem::path DesktopShare::pictureFile(int n) const {
    const std::string base = "Kestrune-" + stamp();
    return config_.folder / (n < 2 ? base + ".png" : base + "-" + std::to_string(n) + ".png");
}

void DesktopShare::sharePicture(const Raster& picture) {
    if (refuseEmpty(picture)) return;
    if (config_.folder.empty()) {
        logWarning("share: no pictures folder (HOME is not set); the picture is not saved");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(config_.folder, ec);
    if (ec) {
        logWarning("share: cannot create " + config_.folder.string() + ": " + ec.message());
        return;
    }
    // Each name is claimed by creating it: a name in use (or a link planted there) is passed
    // over, never written through.
    constexpr int kMostNames = 999;
    std::filesystem::path file;
    std::string error = "no free name";
    // Goes on to the next number only when the name was taken; any other failure would meet the
    // next name too, so it ends the loop with its error.
    for (int n = 1; n <= kMostNames; ++n) {
        file = pictureFile(n);
        bool taken = false;
        error = writeNewPngFile(picture, file.string(), taken);
        if (error.empty() || !taken) break;
    }
    if (!error.empty()) {
        logWarning("share: " + error);
        return;
    }
    journal().record("share", {{"what", "picture"},
                               {"file", file.string()},
                               {"width", picture.width},
                               {"height", picture.height}});
    if (!config_.showToast) return;
    // The button may be pressed long after this call, so the lambda holds copies and not a pointer
    // to this object.
    const std::filesystem::path folder = config_.folder;
    auto open = config_.openFolder;
    showToast(texts_.pictureSaved + "\n" + file.filename().string(), texts_.openFolder,
              [open, folder] { open(folder); });
}

void DesktopShare::shareText(const std::string& text) {
    // A failed copy leaves no journal entry and shows no toast.
    if (!config_.setClipboard(text)) return;
    journal().record("share", {{"what", "text"}, {"text", text}});
    journal().record("clipboard", {{"text", text}});
    if (config_.showToast) showToast(texts_.textCopied, "", nullptr);
}

}  // namespace platform
