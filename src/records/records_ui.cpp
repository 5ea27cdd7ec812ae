/*
 * Gates taps and turns colours, dates, durations and figures into the form the records screens
 * show, keeping no state of its own. A tap handler asks the gate first and acts only when it
 * returns true. The node helpers and the closing of a screen do nothing when their target is
 * absent.
 */
#include "records/records_ui.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "appearance/sound_settings.h"
#include "localization/lumo_localization.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/ui/text.h"

namespace Norvane::Kestrune {

bool acceptRecordsTap() {
    // Without an input manager the tap is refused; the click sounds only after the gate has let
    // the tap through.
    if (!InputManager::instance || !InputManager::instance->canInput(0.5f, true)) return false;
    SoundSettings::PlayButtonClickSound();
    return true;
}

void closeTopScreen() {
    if (GameController* gc = GameController::instance.get()) gc->OnBackButtonPressed();
}

platform::Color colorOf(const std::string& hex) {
    platform::Color c;
    // A failed parse returns a fresh default colour, not whatever the parse may have left in c.
    if (!platform::parseColorValue(nlohmann::json(hex), c)) return {};
    return c;
}

void setTextAt(platform::Node& root, const std::string& path, const std::string& text) {
    if (platform::Node* n = root.find(path))
        if (auto* t = n->getComponent<platform::Text>()) t->setText(text);
}

void setActiveAt(platform::Node& root, const std::string& path, bool active) {
    if (platform::Node* n = root.find(path)) n->setActive(active);
}

std::string localized(const std::string& key) {
    return VantorEngine::Localization::LumoLocalization::GetValueOf(key);
}

std::string localizedWith(const std::string& key, const std::vector<std::string>& values) {
    return VantorEngine::Localization::LumoLocalization::GetFormatedValueOf(key, values);
}

std::string dayOf(const std::string& isoDate) {
    return isoDate.size() >= 10 ? isoDate.substr(0, 10) : isoDate;
}

std::string clockText(double seconds) {
    // Negative input counts as 0. Rounding comes before the split so that it carries: 59.6 becomes
    // 60 and prints "1:00"; 3725 prints "1:02:05".
    const long total = std::lround(std::max(0.0, seconds));
    char buf[32];
    if (total >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                      total % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", total / 60, total % 60);
    return buf;
}

std::string figureText(double value) {
    // Rounding first lets the whole-number test see the value as it will print: 12.04 becomes 12
    // and prints "12", while 12.25 prints "12.3".
    const double rounded = std::round(value * 10.0) / 10.0;
    char buf[32];
    if (rounded == std::floor(rounded))
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
    else
        std::snprintf(buf, sizeof buf, "%.1f", rounded);
    return buf;
}

}  // namespace Norvane::Kestrune
