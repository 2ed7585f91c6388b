/*
 * Measures what each level root contains against its mission kind and objective, and appends one
 * line of text per mismatch to the caller's list. checkLevelContent walks the level roots in order
 * and hands each to checkLevelRoot, which gathers soldiers, leaders and explosive props in a
 * single recursive pass and then judges the totals in a switch on the kind. The scene is only
 * read, and lines already in the list are kept, so results from several roots add up.
 */
#include "game/mission/LevelContentRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/MissionKind.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/mission/MissionSceneRules.h"
#include "game/mission/gameDesc.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace game::mission {

namespace {

using core::MissionKind;

// Registered names of the soldier and the explosive prop; their modules build on this one.
constexpr std::string_view kEnemyType = "Enemy";
constexpr std::string_view kExplosiveType = "Hit_Normal";
constexpr std::string_view kWreckField = "bombAfter";

/// What a level root holds that the objective counts.
struct Content {
    std::vector<const engine::SceneObject*> soldiers;
    int leaders = 0;
    int tankers = 0;         ///< explosive props that leave a wreck
    int tankersNoWreck = 0;  ///< explosive props without one
};

/// The wreck reference of an explosive prop, read through its declared field.
bool hasWreck(const engine::Component& explosive) {
    // The declared type is compared before the raw address is cast, because the cast itself checks
    // nothing. A prop whose type lacks the field, or declares it with another type, counts as
    // having no wreck.
    const engine::FieldInfo* field = explosive.type().field(kWreckField);
    if (!field || field->type != &engine::fieldTypeOf<engine::Ref<engine::SceneObject>>()) return false;
    // The address accessor is shared with the loader, which writes; here it is only read.
    const auto* wreck =
        static_cast<const engine::Ref<engine::SceneObject>*>(field->address(const_cast<engine::Component&>(explosive)));
    return wreck->get() != nullptr;
}

// Counts the object itself before its subtree, so components sitting directly on the level root
// are included. Entries are made per matching component, not per object, and the active state is
// not tested.
void collect(const engine::SceneObject& object, Content& content) {
    for (const auto& component : object.components()) {
        const std::string& type = component->type().name();
        if (type == kEnemyType) {
            content.soldiers.push_back(&object);
            // The comparison adds 0 or 1, so a leader is in both totals: one leader with four
            // guards gives 5 soldiers and 1 leader.
            content.leaders += object.name() == core::kLeaderSoldier;
        } else if (type == kExplosiveType) {
            ++(hasWreck(*component) ? content.tankers : content.tankersNoWreck);
        }
    }
    for (const engine::SceneObject* child : object.children()) collect(*child, content);
}

/// The start the controller uses: the last direct child named "StartPoint".
const engine::SceneObject* startOf(const engine::SceneObject& root) {
    const engine::SceneObject* start = nullptr;
    for (const engine::SceneObject* child : root.children())
        if (child->name() == core::kStartPoint) start = child;
    return start;
}

} // namespace

void checkLevelRoot(const engine::SceneObject& root, int level, std::vector<std::string>& problems) {
    const MissionKind kind = core::missionKind(level);
    const int objective = gameDesc::objectiveFor(level);
    const std::string where = engine::cat("object ", objectPath(root), ": level ", level, " (", game::core::missionKindName(kind), "): ");
    Content content;
    collect(root, content);
    const int soldiers = static_cast<int>(content.soldiers.size());

    switch (kind) {
    case MissionKind::Distance: {
        const engine::SceneObject* start = startOf(root);
        if (!start) break;
        // Over the ground: the rifle and the soldier's zones stand about as high above it.
        const engine::Vec3 from = start->transform().position();
        // Lower than any result of hypot, so a level without soldiers cannot pass the comparison
        // below when the objective is zero or more, and reaches its own message.
        float farthest = -1.0f;
        for (const engine::SceneObject* s : content.soldiers) {
            const engine::Vec3 at = s->transform().position();
            farthest = std::max(farthest, std::hypot(at.x - from.x, at.z - from.z));
        }
        // The distance must be beaten, not matched: with an objective of 100, a farthest soldier
        // at exactly 100 m is still reported, while one at 100.5 m passes.
        if (farthest > static_cast<float>(objective)) break;
        if (soldiers == 0)
            problems.push_back(engine::cat(where, "no soldier to shoot; the mission asks for a hit beyond ", objective, " m"));
        else
            problems.push_back(engine::cat(where, "the farthest of ", soldiers, " soldiers stands ", farthest,
                                           " m from the start; only a hit beyond ", objective, " m counts"));
        break;
    }
    case MissionKind::Leader:
        if (content.leaders != 1)
            problems.push_back(engine::cat(where, content.leaders, " soldiers named \"", core::kLeaderSoldier,
                                           "\"; a leader mission has exactly one leader"));
        // Leaders are taken out of the soldier total: 3 soldiers with 1 leader leave 2 guards. The
        // test does not depend on the one above, so a root without soldiers gets both lines.
        if (soldiers - content.leaders < 1)
            problems.push_back(where + "no guard besides the leader");
        break;
    case MissionKind::Squad:
        if (soldiers < objective)
            problems.push_back(engine::cat(where, soldiers, " soldiers; the objective asks to kill ", objective));
        break;
    case MissionKind::Tanker:
        // Only props with a wreck count toward the objective. With an objective of 2, one prop
        // with a wreck and three without are reported although four stand in the level; the
        // message gives both numbers to show why.
        if (content.tankers < objective)
            problems.push_back(engine::cat(where, content.tankers, " explosive tankers (a ", kExplosiveType,
                                           " whose wreck ", kWreckField, " is set), ", content.tankersNoWreck,
                                           " without a wreck; the objective asks to destroy ", objective));
        break;
    }
}

void checkLevelContent(const engine::Transform& levels, std::vector<std::string>& problems) {
    // Children are indexed from 0 and levels numbered from 1, so child 0 is checked as level 1.
    // Children past kLevelCount are ignored, and too few of them is reported by checkMissionScene,
    // not here.
    for (int i = 0; i < levels.childCount() && i < core::kLevelCount; ++i)
        checkLevelRoot(levels.child(i)->object(), i + 1, problems);
}

} // namespace game::mission
