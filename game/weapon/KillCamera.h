#pragma once

#include "engine/core/Vec.h"
#include "game/core/ComfortSettings.h"

namespace engine {
class SceneObject;
}

namespace game::mission {
class GameScript;
}

namespace game::weapon {

/// Whether the bullet-time camera follows a shot at `target` (the hit zone's root) struck or
/// foreseen at `point`, fired from `origin`, under the player's kill-camera option. "Last kill"
/// follows only the shot that can end the mission: in a distance mission one farther than the
/// distance asked for, at the leader in a leader mission, and in squad and tanker missions any
/// shot once one more kill or blast meets the objective. Without a mission controller every
/// shot counts as the last.
bool killCameraFollows(core::KillCamera mode, const mission::GameScript* game, const engine::SceneObject* target,
                       engine::Vec3 origin, engine::Vec3 point);

} // namespace game::weapon
