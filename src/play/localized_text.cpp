#include "play/localized_text.h"

#include "localization/lumo_localization.h"

namespace Norvane::Kestrune {

std::string localizedText(const std::string& key) {
    return VantorEngine::Localization::LumoLocalization::GetValueOf(key);
}

std::string localizedFormat(const std::string& key, const std::vector<std::string>& values) {
    return VantorEngine::Localization::LumoLocalization::GetFormatedValueOf(key, values);
}

}  // namespace Norvane::Kestrune
