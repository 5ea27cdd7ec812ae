// The browser's side of vibration, screen-reader announcements and the reduced-motion wish.

#include <emscripten.h>

#include <memory>

#include "platform/services/assistive.h"
#include "platform/web/web_app_services.h"

// clang-format off
EM_JS(int, kestrune_can_vibrate, (), {
    return typeof navigator.vibrate === 'function' ? 1 : 0;
});
EM_JS(void, kestrune_vibrate, (int ms), {
    try { navigator.vibrate(ms); } catch (e) {}
});
EM_JS(int, kestrune_prefers_reduced_motion, (), {
    return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});
EM_JS(void, kestrune_announce, (const char* text), {
    // A polite live region: screen readers read each new text once the current speech ends.
    var region = document.getElementById('announcer');
    if (!region) return;
    var said = UTF8ToString(text);
    // The same text twice in a row is still read again.
    region.textContent = region.textContent === said ? said + '\u00a0' : said;
});
// clang-format on

namespace platform {
namespace {

class WebAssistive : public Assistive {
  public:
    bool canVibrate() const override { return kestrune_can_vibrate() != 0; }
    void vibrate(int ms) override { kestrune_vibrate(ms); }
    void announce(const std::string& text) override { kestrune_announce(text.c_str()); }
    bool prefersReducedMotion() const override { return kestrune_prefers_reduced_motion() != 0; }
};

}  // namespace

std::unique_ptr<Assistive> makeWebAssistive() {
    return std::make_unique<WebAssistive>();
}

}  // namespace platform
