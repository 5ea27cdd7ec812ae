#include "platform/web/web_app_services.h"

#include <emscripten.h>

#include <memory>

#include "platform/web/web_share.h"

// clang-format off
EM_JS(void, kestrune_open_link, (const char* url), {
    // noopener: the opened page gets no handle on the game's tab.
    window.open(UTF8ToString(url), '_blank', 'noopener');
});
// clang-format on

namespace platform {

WebAppServices::WebAppServices(Config config) : AppServices(std::move(config)) {
    setShare(std::make_unique<WebShare>());
    setNotifications(std::make_unique<WebNotifications>());
    setAssistive(makeWebAssistive());
}

void WebAppServices::launchOpener(const std::string& url) {
    // openUrl has already accepted only http and https addresses.
    kestrune_open_link(url.c_str());
}

}  // namespace platform
