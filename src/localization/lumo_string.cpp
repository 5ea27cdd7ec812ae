/*
 * Looks the key up in LumoLocalization on every conversion, so a LumoString holds no text of its
 * own.
 */
#include "localization/lumo_string.h"

#include "localization/lumo_localization.h"

namespace VantorEngine::Localization {

LumoString::operator std::string() const {
    return LumoLocalization::GetValueOf(key);
}

std::string LumoString::formatWith(const std::vector<std::string>& values) const {
    return LumoLocalization::GetFormatedValueOf(key, values);
}

}  // namespace VantorEngine::Localization
