#pragma once

namespace platform {

class ComponentRegistry;

// Registers the engine's own component types (widgets, colliders, the canvas root).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace platform
