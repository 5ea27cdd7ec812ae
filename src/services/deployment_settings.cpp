/*
 * Looks up one text in the deployment settings and falls back, with a warning, when a step of the
 * lookup fails.
 */
#include "services/deployment_settings.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"

namespace Norvane::Plus {

std::string deploymentSetting(const std::string& section, const std::string& key,
                              const std::string& fallback) {
    const nlohmann::json* all = platform::Engine::get().resources().json("Settings/Deployment");
    if (all && all->is_object()) {
        auto s = all->find(section);
        if (s != all->end() && s->is_object()) {
            auto v = s->find(key);
            // A value of another type, such as the number 5, is not converted but ends at the
            // fallback; an empty string counts as found.
            if (v != s->end() && v->is_string()) return v->get<std::string>();
        }
    }
    platform::logWarning("Settings/Deployment: no text at " + section + "." + key + "; using \"" +
                         fallback + "\"");
    return fallback;
}

}  // namespace Norvane::Plus
