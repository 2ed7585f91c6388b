/*
 * Starts the notice's animation and its removal countdown together, at the first update.
 */
#include "game/mission/killEnemyTextScript.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game::mission {

void killEnemyTextScript::describe(engine::TypeBuilder<killEnemyTextScript>& type) {
    type.field("lifeTime", &killEnemyTextScript::lifeTime);
}

void killEnemyTextScript::onFirstUpdate() {
    if (auto* animation = object().getComponent<engine::AnimationPlayer>()) animation->play();
    // lifeTime is read here once; changing it afterwards does not move the removal.
    scene().destroy(object(), lifeTime);
}

} // namespace game::mission
