/*
 * Connects localization to the engine: one function registers the component types with the
 * registry, the other writes the current language into a JSON state.
 */
#include "localization/localization_hooks.h"

#include "localization/flag.h"
#include "localization/localized_audio.h"
#include "localization/localized_sprite.h"
#include "localization/localized_string.h"
#include "localization/lumo_localization.h"
#include "localization/trans_manager.h"
#include "platform/templates/component_registry.h"

namespace VantorEngine::Localization {

// A component type added to this module needs its own line here to be registered.
void registerLocalizationComponents(platform::ComponentRegistry& registry) {
    registry.add<LumoLocalization>();
    registry.add<LocalizedString>();
    registry.add<LocalizedSprite>();
    registry.add<LocalizedAudio>();
    registry.add<Flag>();
    registry.add<Norvane::Plus::TransManager>();
}

void describeLocalizationState(nlohmann::json& state) {
    // Reported without loading anything: a query must not change the game.
    const std::string current = LumoLocalization::PeekCurrentLanguageName();
    // While no language is current the peek gives an empty name, and English is reported instead.
    // An existing "language" value is overwritten.
    state["language"] = current.empty() ? std::string(languageName(Language::English)) : current;
}

}  // namespace VantorEngine::Localization
