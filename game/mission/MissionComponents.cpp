/*
 * Binds the mission's component classes to text names in the engine's registry, one call per
 * class. Each call stands alone: none uses the result of another.
 */
#include "game/mission/MissionComponents.h"

#include "engine/scene/Registry.h"
#include "game/mission/GameScript.h"
#include "game/mission/gameSniperActive.h"
#include "game/mission/GateScript.h"
#include "game/mission/HitFeedback.h"
#include "game/mission/HPSliderScript.h"
#include "game/mission/killEnemyTextScript.h"
#include "game/mission/LevelGameScript.h"
#include "game/mission/LevelMis.h"
#include "game/mission/loadingEnable.h"
#include "game/mission/MeshFalse.h"
#include "game/mission/MisMeshCloses.h"
#include "game/mission/missionAnimContro.h"
#include "game/mission/MissionMeshClose.h"
#include "game/mission/MissionSummary.h"
#include "game/mission/PickUpHpScript.h"
#include "game/mission/playerDamageControl.h"
#include "game/mission/SceneFadeInOut.h"
#include "game/mission/ScoreManager.h"
#include "game/mission/startAnimation.h"
#include "game/mission/targetTransform.h"
#include "game/mission/TextTyping.h"

namespace game::mission {

// The compiler doesn't compare the string with the template argument, so a misspelt name still
// builds; here each string repeats its class name exactly.
void registerComponents(engine::Registry& registry) {
    // The controller and the score keeper; health and pickups; the briefing and small
    // presentation pieces; the level set-up and gates.
    registry.add<GameScript>("GameScript");
    registry.add<ScoreManager>("ScoreManager");
    registry.add<playerDamageControl>("playerDamageControl");
    registry.add<HPSliderScript>("HPSliderScript");
    registry.add<PickUpHpScript>("PickUpHpScript");
    registry.add<killEnemyTextScript>("killEnemyTextScript");
    // Besides its fields this type describes operations by name, and its delayed close is invoked
    // through one of those names.
    registry.add<TextTyping>("TextTyping");
    registry.add<missionAnimContro>("missionAnimContro");
    registry.add<MeshFalse>("MeshFalse");
    // Easily confused with the next entry: this one deactivates objects once at its first update,
    // while MissionMeshClose activates objects on every frame.
    registry.add<MisMeshCloses>("MisMeshCloses");
    registry.add<MissionMeshClose>("MissionMeshClose");
    registry.add<startAnimation>("startAnimation");
    registry.add<loadingEnable>("loadingEnable");
    registry.add<gameSniperActive>("gameSniperActive");
    registry.add<LevelGameScript>("LevelGameScript");
    registry.add<LevelMis>("LevelMis");
    registry.add<GateScript>("GateScript");
    registry.add<SceneFadeInOut>("SceneFadeInOut");
    registry.add<targetTransform>("targetTransform");
    // Reads its figures from a GameScript and a ScoreManager, both registered above.
    registry.add<MissionSummary>("MissionSummary");
    registry.add<HitFeedback>("HitFeedback");
}

} // namespace game::mission
