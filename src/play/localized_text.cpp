/*
 * Looks up texts by key in the localization tables and puts them on text components. showLocalized
 * prefers the node's LocalizedString and hands it the key and values; the plain lookups keep
 * nothing.
 */
#include "play/localized_text.h"

#include "localization/localized_string.h"
#include "localization/lumo_localization.h"
#include "platform/scene/node.h"
#include "platform/ui/text.h"

namespace Norvane::Kestrune {

std::string localizedText(const std::string& key) {
    return VantorEngine::Localization::LumoLocalization::GetValueOf(key);
}

std::string localizedFormat(const std::string& key, const std::vector<std::string>& values) {
    return VantorEngine::Localization::LumoLocalization::GetFormatedValueOf(key, values);
}

void showLocalized(platform::Text& text, const std::string& key, std::vector<std::string> values) {
    using VantorEngine::Localization::LocalizedString;
    if (auto* localized = text.node().getComponent<LocalizedString>()) {
        localized->key = key;
        localized->setArguments(std::move(values));
        return;
    }
    // Without that component the string is formatted once, and a later change of language leaves
    // it as it is.
    text.setText(localizedFormat(key, values));
}

}  // namespace Norvane::Kestrune
