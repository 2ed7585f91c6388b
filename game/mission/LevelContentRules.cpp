#include "game/mission/LevelContentRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldType.h"
#include "engine/scene/SceneIndex.h"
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
#include <unordered_map>

namespace game::mission {

namespace {

using core::MissionKind;

// Registered names of the soldier and the explosive prop; their modules build on this one.
constexpr std::string_view kEnemyType = "Enemy";
constexpr std::string_view kExplosiveType = "Hit_Normal";
constexpr std::string_view kWreckField = "bombAfter";
constexpr std::string_view kSpawnerType = "EnemySpawner";
constexpr std::string_view kSpawnerTemplates = "Objectman";
constexpr std::string_view kSpawnerTotal = "finishObj";

/// What a level root holds that the objective counts.
struct Content {
    std::vector<const engine::SceneObject*> soldiers;
    int leaders = 0;
    int tankers = 0;        ///< explosive props that leave a wreck
    int tankersNoWreck = 0; ///< explosive props without one
    int spawned = 0;        ///< soldiers the level's spawn points will send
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

/// A field of `component` read through its declaration, or null when it is not of type T.
template <typename T>
const T* fieldOf(const engine::Component& component, std::string_view name) {
    const engine::FieldInfo* field = component.type().field(name);
    if (!field || field->type != &engine::fieldTypeOf<T>()) return nullptr;
    // The address accessor is shared with the loader, which writes; here it is only read.
    return static_cast<const T*>(field->address(const_cast<engine::Component&>(component)));
}

/// Soldiers a spawn point will send: its total, when every template slot holds a soldier
/// (an empty slot drawn would stop it for good).
int soldiersSent(const engine::Component& spawner) {
    const auto* templates = fieldOf<std::vector<engine::Ref<engine::SceneObject>>>(spawner, kSpawnerTemplates);
    const int* total = fieldOf<int>(spawner, kSpawnerTotal);
    if (!templates || !total || templates->empty()) return 0;
    for (const engine::Ref<engine::SceneObject>& t : *templates) {
        const engine::SceneObject* soldier = t.get();
        if (!soldier) return 0;
        bool isSoldier = false;
        for (const auto& component : soldier->components()) isSoldier |= component->type().name() == kEnemyType;
        if (!isSoldier) return 0;
    }
    return std::max(*total, 0);
}

void tally(const engine::Component& component, Content& content) {
    const std::string& type = component.type().name();
    const engine::SceneObject& object = component.object();
    if (type == kEnemyType) {
        content.soldiers.push_back(&object);
        content.leaders += object.name() == core::kLeaderSoldier;
    } else if (type == kExplosiveType) {
        ++(hasWreck(component) ? content.tankers : content.tankersNoWreck);
    } else if (type == kSpawnerType) {
        content.spawned += soldiersSent(component);
    }
}

void collect(const engine::SceneObject& object, Content& content) {
    for (const auto& component : object.components()) tally(*component, content);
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

namespace {

void judge(const engine::SceneObject& root, int level, const Content& content, std::vector<std::string>& problems) {
    const MissionKind kind = core::missionKind(level);
    const int objective = gameDesc::objectiveFor(level);
    // Spelt out only for a line that is written.
    const auto where = [&] {
        return engine::cat("object ", objectPath(root), ": level ", level, " (", game::core::missionKindName(kind),
                           "): ");
    };
    const int soldiers = static_cast<int>(content.soldiers.size());

    switch (kind) {
        case MissionKind::Distance: {
            const engine::SceneObject* start = startOf(root);
            if (!start) break;
            // Over the ground: the rifle and the soldier's zones stand about as high above it.
            const engine::Vec3 from = start->transform().position();
            float farthest = -1.0f;
            for (const engine::SceneObject* s : content.soldiers) {
                const engine::Vec3 at = s->transform().position();
                farthest = std::max(farthest, std::hypot(at.x - from.x, at.z - from.z));
            }
            if (farthest > static_cast<float>(objective)) break;
            if (soldiers == 0)
                problems.push_back(
                    engine::cat(where(), "no soldier to shoot; the mission asks for a hit beyond ", objective, " m"));
            else
                problems.push_back(engine::cat(where(), "the farthest of ", soldiers, " soldiers stands ", farthest,
                                               " m from the start; only a hit beyond ", objective, " m counts"));
            break;
        }
        case MissionKind::Leader:
            if (content.leaders != 1)
                problems.push_back(engine::cat(where(), content.leaders, " soldiers named \"", core::kLeaderSoldier,
                                               "\"; a leader mission has exactly one leader"));
            if (soldiers - content.leaders < 1) problems.push_back(where() + "no guard besides the leader");
            break;
        case MissionKind::Squad:
            if (soldiers + content.spawned >= objective) break;
            if (content.spawned > 0)
                problems.push_back(engine::cat(where(), soldiers, " soldiers and ", content.spawned,
                                               " more from spawn points; the objective asks to kill ", objective));
            else
                problems.push_back(engine::cat(where(), soldiers, " soldiers; the objective asks to kill ", objective));
            break;
        case MissionKind::Tanker:
            if (content.tankers < objective)
                problems.push_back(engine::cat(where(), content.tankers, " explosive tankers (a ", kExplosiveType,
                                               " whose wreck ", kWreckField, " is set), ", content.tankersNoWreck,
                                               " without a wreck; the objective asks to destroy ", objective));
            break;
    }
}

} // namespace

void checkLevelRoot(const engine::SceneObject& root, int level, std::vector<std::string>& problems) {
    Content content;
    collect(root, content);
    judge(root, level, content, problems);
}

void checkLevelContent(const engine::SceneTree& scene, const engine::Transform& levels,
                       std::vector<std::string>& problems) {
    const int roots = std::min(levels.childCount(), core::kLevelCount);
    if (levels.object().isTemplate()) {
        // Not among the placed objects the index holds: its few objects are walked instead.
        for (int i = 0; i < roots; ++i) checkLevelRoot(levels.child(i)->object(), i + 1, problems);
        return;
    }
    // Each soldier, explosive and spawn point counts for the level root it stands under.
    std::vector<Content> contents(static_cast<std::size_t>(roots));
    std::unordered_map<const engine::Transform*, std::size_t> levelOf;
    for (int i = 0; i < roots; ++i) levelOf.emplace(levels.child(i), static_cast<std::size_t>(i));
    for (std::string_view type : {kEnemyType, kExplosiveType, kSpawnerType})
        for (const engine::Component* component : scene.componentsOfType(type))
            for (const engine::Transform* t = &component->transform(); t; t = t->parent())
                if (t->parent() == &levels) {
                    if (const auto at = levelOf.find(t); at != levelOf.end()) tally(*component, contents[at->second]);
                    break;
                }
    for (int i = 0; i < roots; ++i)
        judge(levels.child(i)->object(), i + 1, contents[static_cast<std::size_t>(i)], problems);
}

} // namespace game::mission
