#pragma once

#include <string>

namespace engine {

class Scene;

/// Writes the scene's objects and templates as scene-file text, from the same field
/// declarations the loader uses, so a dump loads back into the same scene. Every object and
/// component gets an id ("o1", "c1", ...) that references use. Fields still at their class
/// default are left out unless `withDefaults`.
std::string dumpScene(const Scene& scene, bool withDefaults = false);

} // namespace engine
