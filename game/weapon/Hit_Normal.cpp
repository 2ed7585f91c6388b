#include "game/weapon/Hit_Normal.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/MissionKind.h"
#include "game/core/PoseCopy.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"

namespace game::weapon {

namespace {

/// Seconds the wreck stays.
constexpr float kWreckLife = 20.0f;

mission::GameScript* missionController(const engine::Scene& scene) {
    if (const engine::SceneObject* game = scene.findByName(core::kGameObject))
        if (auto* controller = game->getComponent<mission::GameScript>()) return controller;
    return scene.findComponent<mission::GameScript>();
}

} // namespace

void Hit_Normal::describe(engine::TypeBuilder<Hit_Normal>& type) {
    describeZone(type);
    type.field("bombAfter", &Hit_Normal::bombAfter);
}

void Hit_Normal::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    // The prop goes at the end of the frame; a second bullet of the same frame must not blow
    // it up (and count it) again.
    if (m_blownUp) return;
    m_blownUp = true;

    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);

    engine::SceneObject& prop = object();
    scene().destroy(prop);
    if (mission::GameScript* game = missionController(scene()); game && core::missionKind(game->level) == core::MissionKind::Tanker)
        game->killTotalEnemy -= 1;

    if (const engine::SceneObject* wreck = bombAfter.get()) {
        engine::SceneObject& copy = scene().instantiate(*wreck, prop.transform().position(), prop.transform().rotation());
        core::copyTransformsRecurse(prop.transform(), copy.transform());
        scene().destroy(copy, kWreckLife);
    }
}

} // namespace game::weapon
