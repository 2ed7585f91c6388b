/*
 * Polls another object's animation player every frame and starts the idle clip whenever it has
 * stopped.
 */
#include "game/mission/startAnimation.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/SceneObject.h"

namespace game::mission {

namespace {
constexpr std::string_view kIdleClip = "idle";
}

void startAnimation::describe(engine::TypeBuilder<startAnimation>& type) { type.field("pref", &startAnimation::pref); }

void startAnimation::onFrame() {
    const engine::SceneObject* target = pref.get();
    auto* animation = target ? target->getComponent<engine::AnimationPlayer>() : nullptr;
    // Asking whether anything plays lets a different clip finish before idle takes over.
    if (animation && !animation->isPlaying()) animation->play(kIdleClip);
}

} // namespace game::mission
