#include "platform/web/web_share.h"

#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/render/frame_capture.h"
#include "platform/ui/toast.h"

// clang-format off
// Each fallback ends in a toast that says what happened (_kestrune_share_done), or in the page's
// own dialog that shows the text to copy by hand.
EM_JS(void, kestrune_share_png, (const unsigned char* png, int size), {
    var bytes = HEAPU8.slice(png, png + size);
    var file = new File([bytes], 'kestrune.png', {type: 'image/png'});
    var download = function () {
        var a = document.createElement('a');
        a.href = URL.createObjectURL(file);
        a.download = 'kestrune.png';
        document.body.appendChild(a);
        a.click();
        setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
        _kestrune_share_done(2);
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

EM_JS(void, kestrune_share_text, (const char* text, const char* copyThis, const char* close), {
    var s = UTF8ToString(text);
    var show = function () {
        if (window.kestruneShowText) window.kestruneShowText(s, UTF8ToString(copyThis), UTF8ToString(close));
    };
    var copy = function () {
        // Plain http has no clipboard (nor a share sheet): the text is shown instead.
        if (!navigator.clipboard || !navigator.clipboard.writeText) { show(); return; }
        navigator.clipboard.writeText(s).then(function () { _kestrune_share_done(1); }, function (err) {
            console.warn('kestrune: the text could not be copied: ' + err);
            show();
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

EM_JS(int, kestrune_page_address, (char* out, int cap), {
    // The page without its query: ?seed= or ?lang= are the sharer's, not the friend's.
    var address = location.protocol === 'file:' ? "" : location.origin + location.pathname;
    stringToUTF8(address, out, cap);
    return lengthBytesUTF8(address);
});
// clang-format on

namespace platform {
namespace {
WebShare* theShare = nullptr;
}  // namespace
}  // namespace platform

// What a fallback did: 1 the text is on the clipboard, 2 the picture was downloaded.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrune_share_done(int what) {
    using namespace platform;
    if (!theShare) return;
    journal().record("share", {{"fallback", what == 1 ? "clipboard" : "download"}});
    const ShareTexts& texts = theShare->texts();
    showToast(what == 1 ? texts.textCopied : texts.pictureSaved, "", nullptr);
}

namespace platform {

WebShare::WebShare() {
    theShare = this;
}

WebShare::~WebShare() {
    if (theShare == this) theShare = nullptr;
}

std::string WebShare::ownAddress() const {
    char address[2048] = {};
    const int length = kestrune_page_address(address, sizeof address);
    // An address too long for the buffer is not shared cut short.
    return length > 0 && length < static_cast<int>(sizeof address) ? address : "";
}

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
    kestrune_share_text(text.c_str(), texts_.copyThis.c_str(), texts_.close.c_str());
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
