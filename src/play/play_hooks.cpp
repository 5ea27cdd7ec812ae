#include "play/play_hooks.h"

#include "platform/templates/component_registry.h"
#include "play/game_play.h"

namespace Norvane::Kestrune {

void registerPlayComponents(platform::ComponentRegistry& r) { r.add<GamePlay>("GamePlay"); }

void extendDriverForPlay(platform::Driver&) {}

void describePlayState(nlohmann::json& state) {
    state["play"] = nullptr;
    state["gameover"] = nullptr;
}

}  // namespace Norvane::Kestrune
