/*
 * Turns a settings key into an address and hands it to the platform, with an empty string as the
 * sign of failure between the two functions.
 */
#include "shell/deployment_links.h"

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/resources/resources.h"
#include "platform/services/app_services.h"

namespace Norvane::Kestrune {

std::string deploymentLink(const std::string& key) {
    const nlohmann::json* settings =
        platform::Engine::get().resources().json("Settings/Deployment");
    // A value that is not a string falls through to the log line, just as an absent key does.
    if (settings && settings->is_object()) {
        auto it = settings->find(key);
        if (it != settings->end() && it->is_string()) return it->get<std::string>();
    }
    platform::logError("Settings/Deployment: no link '" + key + "'");
    return "";
}

void openDeploymentLink(const std::string& key) {
    const std::string url = deploymentLink(key);
    if (!url.empty()) platform::Engine::get().app().openUrl(url);
}

}  // namespace Norvane::Kestrune
