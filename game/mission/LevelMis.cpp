/*
 * Chooses the rifle's crosshair anew every frame from the active state of a watched object.
 */
#include "game/mission/LevelMis.h"

#include "engine/scene/SceneObject.h"
#include "game/core/RifleFields.h"

namespace game::mission {

void LevelMis::describe(engine::TypeBuilder<LevelMis>& type) {
    type.field("game", &LevelMis::game).field("cross", &LevelMis::cross);
}

void LevelMis::onFrame() {
    engine::SceneObject* watched = game.get();
    engine::SceneObject* holder = cross.get();
    if (!watched || !holder) return;
    auto* rifle = holder->getComponent<core::RifleFields>();
    if (!rifle) return;
    // Assigned on every frame that gets this far, so a CrosshairImg set elsewhere lasts only until
    // the next onFrame.
    rifle->CrosshairImg = watched->activeInScene() ? rifle->CrosshairZoom : rifle->CrosshairImg2;
}

} // namespace game::mission
