#pragma once

namespace engine {
class Registry;

/// The input module has no component classes (on-screen widgets live in the UI and call
/// Input); this is here so start-up registers every engine module the same way.
void registerInputComponents(Registry& registry);
} // namespace engine
