/*
 * Links the app services to the web page: the overrides call small JavaScript functions, most of
 * which look for a hook on Module and do nothing when the page has not set it. Booleans cross as 0
 * or 1, and the look and screen hooks get them back as true or false.
 */
#include "platform/web/web_app_services.h"

#include <emscripten.h>

#include <memory>

#include "platform/web/web_share.h"

// clang-format off
EM_JS(void, kestrune_open_link, (const char* url), {
    // noopener: the opened page gets no handle on the game's tab.
    window.open(UTF8ToString(url), '_blank', 'noopener');
});

EM_JS(void, kestrune_show_look, (int dark), {
    if (Module.onLook) Module.onLook(!!dark);
});

EM_JS(void, kestrune_keep_screen_on, (int on), {
    if (Module.onKeepScreenOn) Module.onKeepScreenOn(!!on);
});

// The offer is read afresh on each call, so the answer can change while the game runs.
EM_JS(int, kestrune_install_offered, (), {
    return Module.installOffer ? 1 : 0;
});

EM_JS(void, kestrune_install, (), {
    if (Module.install) Module.install();
});
// clang-format on

namespace platform {

WebAppServices::WebAppServices(Config config) : AppServices(std::move(config)) {
    setShare(std::make_unique<WebShare>());
    setNotifications(std::make_unique<WebNotifications>());
    setAssistive(makeWebAssistive());
}

void WebAppServices::showLook(bool dark) {
    kestrune_show_look(dark ? 1 : 0);
}

void WebAppServices::keepScreenOn(bool on) {
    kestrune_keep_screen_on(on ? 1 : 0);
}

bool WebAppServices::installOffered() const {
    return kestrune_install_offered() == 1;
}

// Returns nothing: the caller does not learn whether the page had an install hook.
void WebAppServices::install() {
    kestrune_install();
}

void WebAppServices::launchOpener(const std::string& url) {
    // openUrl has already accepted only http and https addresses.
    kestrune_open_link(url.c_str());
}

}  // namespace platform
