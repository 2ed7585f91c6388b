#include "game/weapon/WeaponSceneRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"
#include "game/mission/MissionSceneRules.h"
#include "game/weapon/Gun.h"

namespace game::weapon {

void checkWeaponScene(const engine::Scene& scene, std::vector<std::string>& problems) {
    const auto rifles = scene.findComponents<Gun>(true);
    for (const Gun* gun : rifles) {
        const std::string where = engine::cat("object ", mission::objectPath(gun->object()), ": component Gun: ");
        const engine::Transform* canvas = gun->canvas.get();
        if (!canvas)
            problems.push_back(where + "field canvas: not set; the HUD panels cannot follow the scope");
        else if (canvas->childCount() < 4)
            problems.push_back(engine::cat(where, "field canvas: ", canvas->childCount(),
                                           " children, the rifle switches four panels"));
    }
    if (rifles.empty()) return;
    const engine::SceneObject* game = scene.findByName(core::kGameObject);
    if (!game || !game->getComponent<mission::GameScript>())
        problems.push_back(engine::cat("no object \"", core::kGameObject,
                                       "\" with a mission controller; the rifle reads its pause"));
}

} // namespace game::weapon
