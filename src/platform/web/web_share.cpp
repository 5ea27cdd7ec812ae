/*
 * Passes pictures and text from C++ to the browser through two EM_JS functions. A picture makes a
 * detour through the in-memory file system as a PNG, whose bytes are then read back and copied out
 * of the wasm heap; text crosses directly as a C string. The JavaScript side finishes
 * asynchronously and returns nothing, so the C++ callers never learn whether the player shared,
 * cancelled or got the fallback.
 */
#include "platform/web/web_share.h"

#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/render/frame_capture.h"

// clang-format off
EM_JS(void, kestrune_share_png, (const unsigned char* png, int size), {
    var bytes = HEAPU8.slice(png, png + size);
    var file = new File([bytes], 'kestrune.png', {type: 'image/png'});
    var download = function () {
        var a = document.createElement('a');
        a.href = URL.createObjectURL(file);
        a.download = 'kestrune.png';
        document.body.appendChild(a);
        a.click();
        // The blob URL has to outlive the click, because the browser may still be reading it when
        // click() returns.
        setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
    };
    if (navigator.canShare && navigator.canShare({files: [file]})) {
        navigator.share({files: [file]}).catch(function (err) {
            // The player closing the sheet is not a failure; anything else falls back.
            if (err && err.name !== 'AbortError') download();
        });
    } else {
        download();
    }
});

EM_JS(void, kestrune_share_text, (const char* text), {
    var s = UTF8ToString(text);
    var copy = function () {
        // Without navigator.clipboard, as on a page not served securely, nothing is copied and no
        // warning appears.
        if (navigator.clipboard) navigator.clipboard.writeText(s).catch(function (err) {
            console.warn('kestrune: the text could not be copied: ' + err);
        });
    };
    if (navigator.share) {
        navigator.share({text: s}).catch(function (err) {
            if (err && err.name !== 'AbortError') copy();
        });
    } else {
        copy();
    }
});
// clang-format on

namespace platform {

void WebShare::sharePicture(const Raster& picture) {
    if (refuseEmpty(picture)) return;
    journal().record("share",
                     {{"kind", "picture"}, {"width", picture.width}, {"height", picture.height}});
    // SDL_image writes the PNG into the page's memory file system; the browser takes the bytes.
    const std::string file = "/tmp/kestrune-share.png";
    if (const std::string error = savePngFile(picture, file); !error.empty()) {
        logWarning("share: the picture could not be made: " + error);
        return;
    }
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators take the bytes raw; formatted reading would skip those that look
    // like whitespace.
    std::vector<unsigned char> png((std::istreambuf_iterator<char>(in)), {});
    std::remove(file.c_str());
    // The vector dies when this method returns, but the JavaScript slices its own copy first, so
    // the pending share never reads freed memory.
    kestrune_share_png(png.data(), static_cast<int>(png.size()));
}

void WebShare::shareText(const std::string& text) {
    journal().record("share", {{"kind", "text"}, {"text", text}});
    kestrune_share_text(text.c_str());
}

void WebNotifications::schedule(const Reminder& reminder) {
    journal().record("notify", {{"action", "unavailable"}, {"title", reminder.title}});
    // Later requests are still journalled above; just the log line is limited to once per object.
    if (told_) return;
    told_ = true;
    logInfo("reminders: a web page cannot show reminders once it is closed; none are scheduled");
}

void WebNotifications::cancelAll() {}

}  // namespace platform
