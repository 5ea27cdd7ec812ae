#pragma once

#include <string>

namespace Norvane::Kestrune {

// The addresses that identify this deployment (store page, social pages, developer page) are
// settings in data/Settings/Deployment.json. Returns "" with a log line when one is missing.
std::string deploymentLink(const std::string& key);
// Hands the link to the platform, which opens only http and https addresses.
void openDeploymentLink(const std::string& key);

}  // namespace Norvane::Kestrune
