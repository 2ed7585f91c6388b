/*
 * Creates soldiers over time around a fixed point, pausing while no wake-up object is near and
 * ending at a set total. The first update draws a template index, starts the timer and collects
 * the waypoints. Each frame then runs through early returns for total, wake-up, template, live
 * count and elapsed time, and a frame that clears them all makes one copy. The list of created
 * soldiers serves two limits: its length gives the total made, its live handles the number
 * present.
 */
#include "game/enemies/soldier/EnemySpawner.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/soldier/Enemy.h"

#include <algorithm>

#include <cmath>

namespace game::enemies::soldier {

namespace {

/// How far below the spawn box the ground is looked for, metres.
constexpr float kGroundReach = 1000.0f;
/// The ground ray passes through the player (layer 8), soldiers' zones (10) and bullets (12):
/// a soldier is stood on the ground, never on a comrade's head.
constexpr std::uint32_t kGroundMask =
    engine::kDefaultQueryMask & ~(engine::layerBit(8) | engine::layerBit(10) | engine::layerBit(12));
/// While no object with the wake-up tag is known, it is looked for this often, seconds.
constexpr double kPlayerSearchInterval = 0.5;

/// Half the box along one axis, in whole metres; nothing for a scale that gives no box.
int halfWidth(float scale) {
    // Rejecting NaN and infinity here, and capping at 1e9 below, keeps the cast within int range.
    // The cast drops the fraction: a scale of 7 gives 3.
    if (!std::isfinite(scale) || scale <= 0.0f) return 0;
    return static_cast<int>(std::min(scale * 0.5f, 1.0e9f));
}

} // namespace

// Values set for indexSpawn, timetemp and targetSpawnList last only until onFirstUpdate()
// overwrites them. spawnList is not cleared there, so entries already in it count toward
// finishObj.
void EnemySpawner::describe(engine::TypeBuilder<EnemySpawner>& type) {
    type.field("Objectman", &EnemySpawner::Objectman)
        .field("TimeSpawn", &EnemySpawner::TimeSpawn)
        .field("MaxObject", &EnemySpawner::MaxObject)
        .field("finishObj", &EnemySpawner::finishObj)
        .field("PlayerTag", &EnemySpawner::PlayerTag)
        .field("PlayerEnter", &EnemySpawner::PlayerEnter)
        .field("timetemp", &EnemySpawner::timetemp)
        .field("indexSpawn", &EnemySpawner::indexSpawn)
        .field("spawnList", &EnemySpawner::spawnList)
        .field("OnActive", &EnemySpawner::OnActive)
        .field("targetSpawnList", &EnemySpawner::targetSpawnList)
        .field("ObjectsNumber", &EnemySpawner::ObjectsNumber);
}

std::vector<std::string> EnemySpawner::badData() const {
    std::vector<std::string> problems;
    if (Objectman.empty()) problems.emplace_back("field Objectman: empty; the spawner has nothing to copy");
    for (std::size_t i = 0; i < Objectman.size(); ++i) {
        const engine::SceneObject* source = Objectman[i].get();
        if (!source)
            problems.push_back(
                engine::cat("field Objectman: entry ", i, " is not set; the spawner stops for good when it draws it"));
        else if (!source->getComponent<Enemy>())
            problems.push_back(engine::cat("field Objectman: entry ", i, " \"", source->name(),
                                           "\" has no Enemy to take the waypoints"));
    }
    const engine::Vec3 scale = transform().localScale();
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // reported too.
    if (!(scale.x > 0.0f) || !std::isfinite(scale.x))
        problems.push_back(engine::cat("field scale: x is ", scale.x,
                                       "; it is the wake-up distance and the spawn box's width and must be above 0"));
    if (!(scale.z > 0.0f) || !std::isfinite(scale.z))
        problems.push_back(
            engine::cat("field scale: z is ", scale.z, "; it is the spawn box's depth and must be above 0"));
    return problems;
}

void EnemySpawner::onFirstUpdate() {
    indexSpawn = random().range(0, static_cast<int>(Objectman.size()));
    // Starting the timer now makes the first soldier wait out TimeSpawn as well.
    timetemp = static_cast<float>(time().gameTime());
    targetSpawnList.clear();
    for (engine::Transform* child : transform().children()) targetSpawnList.emplace_back(child);
    const engine::Vec3 scale = transform().localScale();
    if (!(scale.x > 0.0f) || !(scale.z > 0.0f) || !scale.isFinite())
        reportOnce("scale", engine::cat("(", scale.x, ", ", scale.y, ", ", scale.z,
                                        ") is not above 0 along x and z; it spawns at its own point, and with "
                                        "PlayerEnter it never wakes"));
}

void EnemySpawner::onFrame() {
    // Destroyed soldiers keep their entries, so the total never falls. Returning before awake()
    // also spares a finished spawner the tag search and leaves OnActive at its last value.
    if (static_cast<long long>(spawnList.size()) >= finishObj) return;
    OnActive = awake();
    if (!OnActive) return;

    ObjectsNumber = static_cast<int>(std::count_if(spawnList.begin(), spawnList.end(),
                                                   [](const engine::Ref<engine::SceneObject>& s) { return bool(s); }));

    // The range check covers an empty Objectman, for which no index is valid.
    const engine::SceneObject* source = indexSpawn >= 0 && indexSpawn < static_cast<int>(Objectman.size())
                                            ? Objectman[static_cast<std::size_t>(indexSpawn)].get()
                                            : nullptr;
    if (!source) {
        reportOnce("Objectman", engine::cat("slot ", indexSpawn, " is empty; the spawner stops"));
        return;
    }
    if (ObjectsNumber >= MaxObject) return;
    const double now = time().gameTime();
    // The comparison is strict: with timetemp 12 and TimeSpawn 3, nothing spawns at 15.0 exactly,
    // but the next later frame may.
    if (!(now > static_cast<double>(timetemp) + static_cast<double>(TimeSpawn))) return;
    // Taken from the current time, not advanced by TimeSpawn, so a long sleep or a full quota
    // yields one soldier on resuming and not a burst of overdue ones.
    timetemp = static_cast<float>(now);
    spawn(*source);
    indexSpawn = random().range(0, static_cast<int>(Objectman.size()));
}

bool EnemySpawner::awake() {
    if (!PlayerEnter) return true;
    const double now = time().gameTime();
    // A changed PlayerTag, or one kept object that is gone, inactive or retagged, forces a new
    // search at once; the interval applies only while the list is empty. Another object gaining
    // the tag goes unnoticed as long as the kept ones still qualify.
    const bool stale = m_playersTag != PlayerTag || std::any_of(m_players.begin(), m_players.end(), [&](const auto& r) {
                           const engine::SceneObject* o = r.get();
                           return !o || !o->activeInScene() || o->tag() != PlayerTag;
                       });
    if (stale || (m_players.empty() && now >= m_nextPlayerSearch)) {
        m_players.clear();
        for (engine::SceneObject* o : scene().findAllWithTag(PlayerTag)) m_players.emplace_back(o);
        m_playersTag = PlayerTag;
        m_nextPlayerSearch = now + kPlayerSearchInterval;
    }
    const engine::Vec3 here = transform().position();
    const float reach = transform().localScale().x;
    // Handles can be dereferenced here because the stale test has just checked them or the list
    // was just refilled. Height counts in the distance, and the limit is exclusive: with a reach
    // of 20, an object offset by (12, 0, 16) is exactly 20 away and does not wake it.
    return std::any_of(m_players.begin(), m_players.end(),
                       [&](const auto& r) { return (r->transform().position() - here).length() < reach; });
}

engine::Vec3 EnemySpawner::spawnPoint() {
    const engine::Vec3 scale = transform().localScale();
    const int hx = halfWidth(scale.x);
    const int hz = halfWidth(scale.z);
    engine::Random& dice = random();
    const float x = static_cast<float>(dice.range(-hx, hx));
    const float z = static_cast<float>(dice.range(-hz, hz));
    // The offsets are added along the world axes, so rotating the spawner does not turn its box.
    const engine::Vec3 point = transform().position() + engine::Vec3{x, 0.0f, z};
    // The ray starts at the spawner's own height and goes down, so ground above that height is not
    // found.
    if (const engine::PhysicsWorld* world = runtime().system<engine::PhysicsWorld>())
        if (const auto ground = world->raycast(point, engine::Vec3::down(), kGroundReach, kGroundMask))
            return ground->point;
    reportOnce({}, engine::cat("no ground within ", kGroundReach, " m below (", point.x, ", ", point.y, ", ", point.z,
                               "); the soldier stands at the spawner's height"));
    return point;
}

void EnemySpawner::spawn(const engine::SceneObject& source) {
    engine::SceneObject& copy = scene().instantiate(source, spawnPoint(), engine::Quat::identity());
    if (Enemy* soldier = copy.getComponent<Enemy>())
        soldier->targetPositionList = targetSpawnList;
    else
        reportOnce("Objectman", engine::cat("\"", source.name(), "\" has no Enemy; its copies get no waypoints"));
    // A copy without an Enemy is recorded too, and so counts toward both MaxObject and finishObj.
    spawnList.emplace_back(&copy);
}

} // namespace game::enemies::soldier
