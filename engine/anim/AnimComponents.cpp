/*
 * Makes the two animation components known to a registry under the type names that scene files
 * use.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/PoseAnimator.h"
#include "engine/scene/Registry.h"

namespace engine {

void registerAnimComponents(Registry& registry) {
    registry.add<AnimationPlayer>("AnimationPlayer");
    registry.add<PoseAnimator>("PoseAnimator");
}

} // namespace engine
