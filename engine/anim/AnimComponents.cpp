#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Registry.h"

namespace engine {

void registerAnimComponents(Registry& registry) { registry.add<AnimationPlayer>("AnimationPlayer"); }

} // namespace engine
