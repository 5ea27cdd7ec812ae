#include "play/localized_text.h"

#if __has_include("localization/lumo_localization.h")
#include "localization/lumo_localization.h"
#define KESTRUNE_HAS_LOCALIZATION 1
#else
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/resources/resources.h"
#endif

namespace Norvane::Kestrune {

#if KESTRUNE_HAS_LOCALIZATION

std::string localizedText(const std::string& key) {
    return VantorEngine::Localization::LumoLocalization::GetValueOf(key);
}

std::string localizedFormat(const std::string& key, const std::vector<std::string>& values) {
    return VantorEngine::Localization::LumoLocalization::GetFormatedValueOf(key, values);
}

#else

// Until the localization runtime is part of the game, texts come from the English table.
std::string localizedText(const std::string& key) {
    const nlohmann::json* table = platform::Engine::get().resources().json("localization/English");
    if (!table || !table->is_object() || !table->contains("strings")) return "";
    const nlohmann::json& strings = (*table)["strings"];
    auto it = strings.find(key);
    return it != strings.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string localizedFormat(const std::string& key, const std::vector<std::string>& values) {
    std::string text = localizedText(key);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        for (size_t p = 0; (p = text.find(mark, p)) != std::string::npos; p += values[i].size())
            text.replace(p, mark.size(), values[i]);
    }
    return text;
}

#endif

}  // namespace Norvane::Kestrune
