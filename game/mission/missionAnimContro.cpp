/*
 * Turns one button operation into two alternating clips, with isShow as the memory between
 * presses.
 */
#include "game/mission/missionAnimContro.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/SceneObject.h"

namespace game::mission {

void missionAnimContro::describe(engine::TypeBuilder<missionAnimContro>& type) {
    type.field("isShow", &missionAnimContro::isShow)
        .field("buttonHide", &missionAnimContro::buttonHide)
        .field("buttonShow", &missionAnimContro::buttonShow)
        .operation("missionShowHide", &missionAnimContro::missionShowHide);
}

void missionAnimContro::missionShowHide() {
    isShow = !isShow;
    // The flag has already flipped, even when the object has no animation player, so the
    // alternation continues regardless.
    if (auto* animation = object().getComponent<engine::AnimationPlayer>()) animation->play(isShow ? buttonHide : buttonShow);
}

} // namespace game::mission
