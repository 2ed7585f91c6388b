#include "app/host/SceneRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdSceneRules.h"
#include "game/enemies/EnemySceneRules.h"
#include "game/frontend/FrontendSceneRules.h"
#include "game/mission/MissionSceneRules.h"
#include "game/weapon/WeaponSceneRules.h"

namespace app {

std::vector<std::string> checkSceneRules(const engine::Scene& scene) {
    std::vector<std::string> problems;
    game::mission::checkMissionScene(scene, problems);
    game::weapon::checkWeaponScene(scene, problems);
    game::enemies::checkEnemyScene(scene, problems);
    game::frontend::checkFrontendScene(scene, problems);
    game::ads::checkAdScene(scene, problems);
    return problems;
}

int reportSceneRules(const engine::Scene& scene, std::string_view file) {
    const std::vector<std::string> problems = checkSceneRules(scene);
    for (const std::string& problem : problems) engine::log::error(engine::cat(file, ": ", problem));
    if (!problems.empty())
        engine::log::error(engine::cat(file, ": scene ", scene.buildIndex(), " breaks ", problems.size(),
                                       problems.size() == 1 ? " rule" : " rules", " of the game; not played"));
    return static_cast<int>(problems.size());
}

} // namespace app
