/*
 * Settles whether a shot gets the bullet-time view: the On and Off options answer at once, and
 * only the remaining mode consults the mission.
 */
#include "game/weapon/KillCamera.h"

#include "engine/scene/SceneObject.h"
#include "game/core/MissionKind.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"

namespace game::weapon {

bool killCameraFollows(core::KillCamera mode, const mission::GameScript* game, const engine::SceneObject* target,
                       engine::Vec3 origin, engine::Vec3 point) {
    if (mode == core::KillCamera::On) return true;
    if (mode == core::KillCamera::Off) return false;
    if (!game) return true;
    switch (core::missionKind(game->level)) {
        case core::MissionKind::Distance:
            // killTotalEnemy is a length here, not a count: at 300, a shot of 301 passes and one
            // of exactly 300 does not.
            return (point - origin).length() > static_cast<float>(game->killTotalEnemy);
        case core::MissionKind::Leader:
            return target && target->name() == core::kLeaderSoldier;
        case core::MissionKind::Squad:
        case core::MissionKind::Tanker:
            break;
    }
    return game->killTotalEnemy <= 1;
}

} // namespace game::weapon
