// The browser's side of the player's data: a download, an upload the player picks, and the
// storage the browser is asked to keep.

#include <emscripten.h>

#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/services/player_files.h"

namespace {

std::function<void(const std::string&)> pendingUpload;

}  // namespace

// clang-format off
EM_JS(void, kestrune_download_text, (const char* name, const char* text), {
    var blob = new Blob([UTF8ToString(text)], {
        type:
            'application/json'
    });
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    setTimeout(
        function() {
            URL.revokeObjectURL(a.href);
            a.remove();
        },
        1000);
});

// The file is refused above 16 MB, far above what 500 games with their replays take. (No
// comments inside EM_JS: its body becomes one line.)
EM_JS(void, kestrune_pick_upload, (), {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = 'application/json,.json';
    input.onchange = function() {
        var file = input.files && input.files[0];
        if (!file || file.size > 16 * 1024 * 1024) return;
        file.text().then(
            function(text) { Module.ccall('kestrune_uploaded', null, ['string'], [text]); });
    };
    input.click();
});

EM_JS(void, kestrune_ask_to_keep, (), {
    if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then(function(kept) { Module.kestruneKept = kept ? 1 : 0; });
});

EM_JS(int, kestrune_kept, (), {
    if (Module.kestruneKept == null) {
        Module.kestruneKept = -1;
        if (navigator.storage && navigator.storage.persisted)
            navigator.storage.persisted().then(
                function(kept) { Module.kestruneKept = kept ? 1 : 0; });
    }
    return Module.kestruneKept;
});

// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void kestrune_uploaded(const char* text) {
    if (!pendingUpload || !text) return;
    auto done = std::move(pendingUpload);
    pendingUpload = nullptr;
    done(text);
}

namespace platform {

void installWebPlayerFiles() {
    PlayerFiles& files = playerFiles();
    files.download = [](const std::string& name, const std::string& text) {
        kestrune_download_text(name.c_str(), text.c_str());
        logInfo("Player data offered as the download " + name);
    };
    files.upload = [](std::function<void(const std::string&)> done) {
        pendingUpload = std::move(done);
        kestrune_pick_upload();
    };
    files.askToKeep = [] { kestrune_ask_to_keep(); };
    files.kept = [] { return kestrune_kept(); };
    kestrune_kept();
}

}  // namespace platform
