/*
 * Checks a built scene against what the mission code relies on and appends one readable line per
 * problem. The checks start from each GameScript, follow its level parent down to the level roots
 * and its objective button to the button's children, then turn to scene-wide needs. A failed check
 * doesn't stop the rest, so one run can list several problems. The two text helpers give the lines
 * their common form.
 */
#include "game/mission/MissionSceneRules.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/mission/GameScript.h"
#include "game/mission/LevelContentRules.h"

namespace game::mission {

// Climbs from the object to its topmost parent, putting each name in front, so Leaf becomes
// Child/Leaf and then Root/Child/Leaf. An object without a parent gives its bare name.
std::string objectPath(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::Transform* up = object.transform().parent(); up; up = up->parent())
        path = up->object().name() + "/" + path;
    return path;
}

std::string componentPlace(const engine::Component& component) {
    return engine::cat("object ", objectPath(component.object()), ": component ", component.type().name(), ": ");
}

// The temporary index lives until the inner call returns. Callers running several rule sets can
// build one index and use the other overload.
void checkMissionScene(const engine::Scene& scene, std::vector<std::string>& problems) {
    checkMissionScene(engine::SceneIndex(scene), problems);
}

void checkMissionScene(const engine::SceneIndex& index, std::vector<std::string>& problems) {
    const engine::SceneTree& scene = index.placed();
    const std::vector<GameScript*> controllers = scene.components<GameScript>();
    for (const GameScript* gs : controllers) {
        const std::string where = componentPlace(*gs);
        if (const engine::Transform* levels = gs->levelTransform.get()) {
            if (levels->childCount() < core::kLevelCount)
                problems.push_back(engine::cat(where, "field levelTransform: ", levels->childCount(),
                                               " level roots, the game needs ", core::kLevelCount));
            // Bounded by both counts: missing roots were reported just above, and children past
            // the level count aren't examined. Index 0 is level 1, hence i + 1 in the message.
            for (int i = 0; i < levels->childCount() && i < core::kLevelCount; ++i) {
                const engine::SceneObject& root = levels->child(i)->object();
                bool start = false;
                // Only direct children count; a start point nested deeper is reported as missing.
                for (const engine::Transform* c : root.transform().children())
                    start = start || c->object().name() == core::kStartPoint;
                if (!start)
                    problems.push_back(engine::cat("object ", objectPath(root), ": level root of level ", i + 1,
                                                   " has no child named \"", core::kStartPoint, "\""));
            }
            checkLevelContent(scene, *levels, problems);
        } else {
            problems.push_back(where + "field levelTransform: not set; no level can be played");
        }
        if (const engine::SceneObject* button = gs->missionButton.get()) {
            const engine::Transform* first = button->transform().child(0);
            if (!first || !first->object().getComponent<engine::ui::Label>())
                problems.push_back(where + "field missionButton: its first child must carry the objective label");
            // Checked apart from the label, so a button with one unlabelled child yields two
            // lines.
            if (button->transform().childCount() < 3)
                problems.push_back(where + "field missionButton: the leader picture must be its third child");
        }
    }
    // The object the other parts look for the mission controller on, without one: nothing would
    // ever start, end or count the mission.
    for (const engine::SceneObject* o : scene.objectsNamed(core::kGameObject))
        if (!o->getComponent<GameScript>())
            problems.push_back(engine::cat("object ", objectPath(*o),
                                           ": component GameScript: missing; the mission would never start or end"));
    // Asked once however many controllers there are, and only when there is at least one.
    if (!controllers.empty()) {
        if (!scene.anyTagged(core::kTagPlayer))
            problems.push_back(
                engine::cat("no object is tagged \"", core::kTagPlayer, "\"; the mission has no player"));
    }
}

} // namespace game::mission
