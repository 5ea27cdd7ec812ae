#pragma once

#include <string>

namespace Norvane::Plus {

// A text of the deployment settings (data/Settings/Deployment.json) by section and key, for
// example ("ads", "appId"). Returns `fallback` with a log line when it is missing or not text.
std::string deploymentSetting(const std::string& section, const std::string& key,
                              const std::string& fallback = "");

}  // namespace Norvane::Plus
