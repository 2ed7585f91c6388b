#include "game/enemies/EnemySceneRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/mission/MissionSceneRules.h"

namespace game::enemies {

namespace {

// Hit zones pass death variants 0, 1 and 2.
constexpr std::size_t kDeathVariants = 3;

void checkSoldier(const soldier::DamageManager& damage, std::vector<std::string>& problems) {
    if (damage.deadbody.size() >= kDeathVariants) return;
    problems.push_back(engine::cat(mission::componentPlace(damage), "field deadbody: ", damage.deadbody.size(),
                                   " entries; a death variant past the list leaves the soldier standing and pays "
                                   "the kill twice (give it ",
                                   kDeathVariants, ")"));
}

} // namespace

void checkEnemyScene(const engine::Scene& scene, std::vector<std::string>& problems) {
    for (const soldier::DamageManager* damage : scene.findComponents<soldier::DamageManager>(true))
        checkSoldier(*damage, problems);
    for (const engine::SceneObject* root : scene.templates())
        for (const soldier::DamageManager* damage : root->getComponentsInChildren<soldier::DamageManager>(true))
            checkSoldier(*damage, problems);
}

} // namespace game::enemies
