#include "localization/localization_hooks.h"

namespace VantorEngine::Localization {

void registerLocalizationComponents(platform::ComponentRegistry&) {}

void describeLocalizationState(nlohmann::json& state) { state["language"] = "English"; }

}  // namespace VantorEngine::Localization
