/*
 * Gathers the rule checks of five game modules into one list and turns that list into log lines
 * and a count. checkSceneRules only collects; reportSceneRules calls it and does the logging, so
 * callers can have either.
 */
#include "app/host/SceneRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneIndex.h"
#include "game/ads/AdSceneRules.h"
#include "game/enemies/EnemySceneRules.h"
#include "game/frontend/FrontendSceneRules.h"
#include "game/mission/MissionSceneRules.h"
#include "game/weapon/WeaponSceneRules.h"

namespace app {

std::vector<std::string> checkSceneRules(const engine::Scene& scene) {
    // One walk of the scene answers every rule's questions.
    const engine::SceneIndex index(scene);
    std::vector<std::string> problems;
    // The modules share one list, so a scene with several faults reports them together, in this
    // order of modules.
    game::mission::checkMissionScene(index, problems);
    game::weapon::checkWeaponScene(index, problems);
    game::enemies::checkEnemyScene(index, problems);
    game::frontend::checkFrontendScene(index, problems);
    game::ads::checkAdScene(index, problems);
    return problems;
}

int reportSceneRules(const engine::Scene& scene, std::string_view file) {
    const std::vector<std::string> problems = checkSceneRules(scene);
    for (const std::string& problem : problems) engine::log::error(engine::cat(file, ": ", problem));
    // Two problems give three error lines: one for each, then this total.
    if (!problems.empty())
        engine::log::error(engine::cat(file, ": scene ", scene.buildIndex(), " breaks ", problems.size(),
                                       problems.size() == 1 ? " rule" : " rules", " of the game; not played"));
    return static_cast<int>(problems.size());
}

} // namespace app
