#include "tools/missiongen/LevelTargets.h"

#include "game/core/MissionKind.h"
#include "game/mission/gameDesc.h"
#include "tools/missiongen/ShotContent.h"
#include "tools/missiongen/SoldierContent.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace missiongen {

namespace {

constexpr float kDegrees = 57.2957795f;
/// Targets stand within this many degrees either side of the start's view.
constexpr float kSpreadDegrees = 35.0f;
/// A soldier patrols his post and two more points at most this far from it, metres.
constexpr float kPatrolReach = 6.0f;
constexpr int kWaypoints = 3;
/// Patrols keep this far outside the player's reach of a soldier's detection volume at the start,
/// metres, so a player who stays put is found only after a near miss.
constexpr float kDetectionMargin = 3.0f;

struct Spot {
    float x = 0, z = 0, yaw = 0;
};

bool clear(const std::vector<Footprint>& taken, float x, float z, float radius) {
    return std::none_of(taken.begin(), taken.end(), [&](const Footprint& f) {
        return std::hypot(f.x - x, f.z - z) < f.radius + radius;
    });
}

/// A free spot `near`..`far` metres from the start inside the view cone and on the ground,
/// facing the start. Falls back to the last candidate when the ground is crowded.
Spot pick(const LevelRow& row, std::vector<Footprint>& taken, engine::Random& random, float near, float far,
          float radius) {
    const float edge = row.ground * 0.5f - 3.0f;
    Spot spot;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const float distance = random.range(near, far);
        const float angle = random.range(-kSpreadDegrees, kSpreadDegrees) / kDegrees;
        spot.x = std::clamp(row.startX + std::sin(angle) * distance, -edge, edge);
        spot.z = std::clamp(row.startZ + std::cos(angle) * distance, -edge, edge);
        if (clear(taken, spot.x, spot.z, radius)) break;
    }
    spot.yaw = std::atan2(row.startX - spot.x, row.startZ - spot.z) * kDegrees;
    taken.push_back({spot.x, spot.z, radius});
    return spot;
}

/// The points a soldier at `post` patrols: the post itself and points around it, on the ground and
/// out of his detection range of the start.
Node patrolRoute(const LevelRow& row, const Spot& post, const std::string& id, int difficulty, engine::Random& random,
                 std::vector<std::string>& ids) {
    const float edge = row.ground * 0.5f - 3.0f;
    const float keepOff = detectionRadius(difficulty) + kDetectionMargin;
    Node route(id + "Patrol");
    for (int i = 0; i < kWaypoints; ++i) {
        float x = post.x, z = post.z;
        if (i > 0) {
            const engine::Vec2 step = random.insideUnitCircle() * kPatrolReach;
            x = std::clamp(post.x + step.x, -edge, edge);
            z = std::clamp(post.z + step.y, -edge, edge);
        }
        const float dx = x - row.startX, dz = z - row.startZ;
        const float away = std::hypot(dx, dz);
        if (away < keepOff && away > 0.0f) {
            x = row.startX + dx * keepOff / away;
            z = row.startZ + dz * keepOff / away;
        }
        ids.push_back(id + "Waypoint" + std::to_string(i + 1));
        route.child(Node("Waypoint" + std::to_string(i + 1)).id(ids.back()).at(x, 0, z));
    }
    return route;
}

} // namespace

int soldierDifficulty(int level) { return std::clamp(1 + (level - 1) / 9, 1, 4); }

Node levelTargets(const LevelRow& row, std::vector<Footprint>& taken, engine::Random& random) {
    using game::core::MissionKind;
    const int objective = game::mission::gameDesc::objectiveFor(row.level);
    const std::string prefix = "L" + std::to_string(row.level);
    // Deeper levels spread their targets farther out.
    const float reach = std::min(row.ground * 0.75f, 60.0f + static_cast<float>(row.level) * 2.0f);

    Node targets("Targets");
    int soldiers = 0;
    const int difficulty = soldierDifficulty(row.level);
    auto addSoldier = [&](const std::string& name, float near, float far) {
        const Spot s = pick(row, taken, random, near, far, 1.0f);
        ++soldiers;
        SoldierPost post{prefix + "soldier" + std::to_string(soldiers), name, s.x, s.z, s.yaw, difficulty,
                         name == "Adam(Clone)", {}};
        Node route = patrolRoute(row, s, post.id, difficulty, random, post.waypoints);
        targets.child(soldier(post));
        targets.child(std::move(route));
    };
    auto guards = [&](int count) {
        for (int i = 0; i < count; ++i) addSoldier(numbered("Soldier", soldiers + 1), 30.0f, reach);
    };

    switch (game::core::missionKind(row.level)) {
    case MissionKind::Distance:
        // Only a hit beyond the objective distance counts; nearer soldiers are mere practice.
        for (int i = 0; i < 3; ++i)
            addSoldier(numbered("Soldier", soldiers + 1), static_cast<float>(objective) + 8.0f,
                       static_cast<float>(objective) + 30.0f);
        break;
    case MissionKind::Leader:
        addSoldier("Adam(Clone)", 45.0f, std::max(50.0f, reach));
        guards(3 + row.level / 8);
        break;
    case MissionKind::Squad:
        guards(objective);
        break;
    case MissionKind::Tanker: {
        const Spot t = pick(row, taken, random, 45.0f, std::max(50.0f, reach), 5.0f);
        targets.child(tanker(prefix + "tanker", t.x, t.z, t.yaw + 90.0f));
        guards(2 + row.level / 12);
        break;
    }
    }
    for (int i = 0; i < 2; ++i) {
        const Spot c = pick(row, taken, random, 12.0f, 28.0f, 1.0f);
        targets.child(crate(prefix + "crate" + std::to_string(i + 1), c.x, c.z, c.yaw));
    }
    return targets;
}

} // namespace missiongen
