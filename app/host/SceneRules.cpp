#include "app/host/SceneRules.h"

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

} // namespace app
