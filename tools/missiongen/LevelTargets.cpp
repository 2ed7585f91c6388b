#include "tools/missiongen/LevelTargets.h"

#include "game/core/MissionKind.h"
#include "game/mission/gameDesc.h"
#include "tools/missiongen/LevelBlasts.h"
#include "tools/missiongen/ShotContent.h"
#include "tools/missiongen/SoldierContent.h"
#include "tools/missiongen/SquadWaves.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace missiongen {

namespace {

constexpr float kDegrees = 57.2957795f;
/// A soldier patrols his post and two more points at most this far from it, metres.
constexpr float kPatrolReach = 6.0f;
constexpr int kWaypoints = 3;
/// "A few steps" from the start, metres: the player may side-step or edge forward to shoot.
constexpr float kStepAside = 3.0f;
constexpr int kAttempts = 200;
constexpr float kSoldierRadius = 1.0f, kTankerRadius = 5.0f, kPacketRadius = 0.6f;
/// Ground a squad's spawn point takes: its box, its waypoints and its barrels.
constexpr float kWaveRadius = kWaveReach + 1.5f;
/// A spawn point's barrels stand this far either side of it (metres, across the line of sight),
/// and a soldier's pair this far beside his post.
constexpr float kBarrelSideStep = 2.2f;

struct Spot {
    float x = 0, z = 0, yaw = 0;
};

bool clear(const std::vector<Footprint>& taken, float x, float z, float radius) {
    return std::none_of(taken.begin(), taken.end(), [&](const Footprint& f) {
        return std::hypot(f.x - x, f.z - z) < f.radius + radius;
    });
}

bool contains(const Footprint& f, float x, float z) { return std::hypot(f.x - x, f.z - z) < f.radius; }

/// Finds free ground for the targets of one level. Everything in `taken` on entry that does
/// not cover the start itself is cover or a building: it blocks shots.
class Placer {
public:
    Placer(const LevelRow& row, std::vector<Footprint>& taken, engine::Random& random)
        : m_row(row), m_taken(taken), m_random(random), m_edge(row.ground * 0.5f - kTargetEdgeMargin),
          m_spots(firingSpots(row)) {
        for (const Footprint& f : taken)
            if (!contains(f, row.startX, row.startZ)) m_obstacles.push_back(f);
    }

    /// A free spot `near`..`far` metres from the start inside the view cone and on the ground,
    /// facing the start. With `inSight` the player can shoot it from a firing spot. Falls back to
    /// a free spot out of sight, then to the last candidate, when the ground is crowded.
    Spot pick(float near, float far, float radius, bool inSight) { return pick(near, far, radius, inSight, 0, 1); }
    /// The same within the `slot`-th of `slots` equal shares of the row's arc, so that a squad
    /// spreads over the whole arc instead of bunching on a few bearings.
    Spot pick(float near, float far, float radius, bool inSight, int slot, int slots) {
        const float width = 2.0f * m_row.spread / static_cast<float>(std::max(slots, 1));
        const float from = -m_row.spread + width * static_cast<float>(slot);
        Spot spot, freeSpot;
        bool haveFree = false;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const float distance = m_random.range(near, far);
            const float angle = m_random.range(from, from + width) / kDegrees;
            spot.x = m_row.startX + std::sin(angle) * distance;
            spot.z = m_row.startZ + std::cos(angle) * distance;
            if (!onGround(spot.x, spot.z) || !clear(m_taken, spot.x, spot.z, radius)) continue;
            if (!inSight || reachable(spot.x, spot.z)) return take(spot, radius);
            if (!haveFree) freeSpot = spot;
            haveFree = true;
        }
        // A share walled in by cover or houses: anywhere on the arc will do.
        if (slots > 1) return pick(near, far, radius, inSight, 0, 1);
        if (haveFree) return take(freeSpot, radius);
        spot.x = std::clamp(spot.x, -m_edge, m_edge);
        spot.z = std::clamp(spot.z, -m_edge, m_edge);
        return take(spot, radius);
    }

    /// A packet a few metres from the start, off to one side of the view so it is seen at once.
    Spot besideStart() {
        Spot spot;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const float side = m_random.range(0, 2) == 0 ? -1.0f : 1.0f;
            const float angle = side * m_random.range(20.0f, 60.0f) / kDegrees;
            const float distance = m_random.range(3.0f, 5.0f);
            spot.x = m_row.startX + std::sin(angle) * distance;
            spot.z = m_row.startZ + std::cos(angle) * distance;
            if (onGround(spot.x, spot.z) && clearOfAllButStart(spot.x, spot.z, kPacketRadius)) break;
        }
        return take(spot, kPacketRadius);
    }

    /// A packet on the start's side of a piece of cover between the start and the targets, where
    /// a player closing in can crouch for it; any free spot on the way when there is no cover.
    Spot byCover() {
        std::vector<const Footprint*> cover;
        for (const Footprint& f : m_obstacles) {
            const float dx = f.x - m_row.startX, dz = f.z - m_row.startZ;
            const float distance = std::hypot(dx, dz);
            const float off = std::abs(std::atan2(dx, dz)) * kDegrees;
            if (distance >= 8.0f && distance <= m_row.near && off <= m_row.spread + 15.0f) cover.push_back(&f);
        }
        while (!cover.empty()) {
            const std::size_t i = static_cast<std::size_t>(m_random.range(0, static_cast<int>(cover.size())));
            const Footprint& f = *cover[i];
            cover.erase(cover.begin() + static_cast<std::ptrdiff_t>(i));
            const float dx = m_row.startX - f.x, dz = m_row.startZ - f.z, d = std::hypot(dx, dz);
            Spot spot{f.x + dx / d * (f.radius + kPacketRadius + 0.2f), f.z + dz / d * (f.radius + kPacketRadius + 0.2f), 0};
            if (onGround(spot.x, spot.z) && clearOfAllButStart(spot.x, spot.z, kPacketRadius))
                return take(spot, kPacketRadius);
        }
        return pick(8.0f, std::max(10.0f, m_row.near * 0.6f), kPacketRadius, false);
    }

private:
    bool onGround(float x, float z) const { return std::abs(x) <= m_edge && std::abs(z) <= m_edge; }

    bool reachable(float x, float z) const {
        return std::any_of(m_spots.begin(), m_spots.end(),
                           [&](const Footprint& s) { return sightClear(s.x, s.z, x, z, m_obstacles); });
    }

    /// The start's own clearing keeps cover away from the player; a packet may lie in it.
    bool clearOfAllButStart(float x, float z, float radius) const {
        return std::none_of(m_taken.begin(), m_taken.end(), [&](const Footprint& f) {
            return !contains(f, m_row.startX, m_row.startZ) && std::hypot(f.x - x, f.z - z) < f.radius + radius;
        });
    }

    Spot take(Spot spot, float radius) {
        spot.yaw = std::atan2(m_row.startX - spot.x, m_row.startZ - spot.z) * kDegrees;
        m_taken.push_back({spot.x, spot.z, radius});
        return spot;
    }

    const LevelRow& m_row;
    std::vector<Footprint>& m_taken;
    engine::Random& m_random;
    float m_edge;
    std::vector<Footprint> m_spots;
    std::vector<Footprint> m_obstacles;
};

/// Keeps (x, z) on the ground and at least `keepOff` metres from the start.
void keepInPlay(const LevelRow& row, float keepOff, float& x, float& z) {
    const float edge = row.ground * 0.5f - kTargetEdgeMargin;
    x = std::clamp(x, -edge, edge);
    z = std::clamp(z, -edge, edge);
    const float dx = x - row.startX, dz = z - row.startZ;
    const float away = std::hypot(dx, dz);
    if (away < keepOff && away > 0.0f) {
        x = row.startX + dx * keepOff / away;
        z = row.startZ + dz * keepOff / away;
    }
}

/// The points a soldier at `post` patrols: the post itself and points around it, on the ground,
/// out of his detection range of the start and no nearer to it than `nearest`.
Node patrolRoute(const LevelRow& row, const Spot& post, const std::string& id, float nearest, engine::Random& random,
                 std::vector<std::string>& ids) {
    const float keepOff = std::max(nearestPost(row.difficulty), nearest);
    Node route(id + "Patrol");
    for (int i = 0; i < kWaypoints; ++i) {
        float x = post.x, z = post.z;
        if (i > 0) {
            const engine::Vec2 step = random.insideUnitCircle() * kPatrolReach;
            x = post.x + step.x;
            z = post.z + step.y;
        }
        keepInPlay(row, keepOff, x, z);
        ids.push_back(id + "Waypoint" + std::to_string(i + 1));
        route.child(Node("Waypoint" + std::to_string(i + 1)).id(ids.back()).at(x, 0, z));
    }
    return route;
}

/// Across the line of sight from the start to (x, z): a unit step to its right.
engine::Vec2 acrossSight(const LevelRow& row, float x, float z) {
    const float dx = x - row.startX, dz = z - row.startZ, d = std::max(std::hypot(dx, dz), 1e-3f);
    return {dz / d, -dx / d};
}

/// A pair of explosive barrels either side of (x, z), across the line of sight so the player
/// sees both, `apart` metres from each other: one going up sets off the other.
void barrelPair(Node& targets, std::vector<Footprint>& taken, const LevelRow& row, const std::string& id, float x, float z,
                float apart, engine::Random& random) {
    const engine::Vec2 side = acrossSight(row, x, z);
    for (int i = 0; i < 2; ++i) {
        const float s = (i == 0 ? 0.5f : -0.5f) * apart;
        const float bx = x + side.x * s, bz = z + side.y * s;
        targets.child(explosiveBarrel(id + "Barrel" + std::to_string(i + 1), bx, bz, random.range(0.0f, 360.0f)));
        taken.push_back({bx, bz, 0.6f});
    }
}

/// A wave's spawn point at `centre`, its waypoints round it (clear of the barrel pair across
/// the line of sight) and the pair itself when `barrels`: every soldier it sends stands within
/// reach of a blast.
void squadWave(Node& targets, std::vector<Footprint>& taken, const LevelRow& row, const Spot& centre, int k, bool barrels,
               engine::Random& random) {
    // Appended piece by piece: "L" + to_string(..) trips GCC 12's memcpy overflow warning at -O3.
    std::string prefix = "L";
    prefix += std::to_string(row.level);
    prefix += "wave";
    prefix += std::to_string(k + 1);
    constexpr float kBarrelsApart = 2.0f * kBarrelSideStep;
    WaveSpawn spawn{prefix, numbered("Wave", k + 1), centre.x, centre.z, row.difficulty, row.wave,
                    row.every * (1.0f + 0.5f * static_cast<float>(k)), {}};
    const engine::Vec2 side = acrossSight(row, centre.x, centre.z);
    for (int i = 0; i < kWaypoints; ++i) {
        float x = centre.x, z = centre.z;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const engine::Vec2 step = random.insideUnitCircle() * kWaveReach;
            x = centre.x + step.x;
            z = centre.z + step.y;
            // Off the barrels, which stand kBarrelSideStep either side of the centre.
            const float across = std::abs(step.x * side.x + step.y * side.y);
            const float along = std::abs(step.x * side.y - step.y * side.x);
            if (!barrels || std::hypot(across - kBarrelSideStep, along) > 1.2f) break;
        }
        keepInPlay(row, nearestPost(row.difficulty), x, z);
        spawn.waypoints.emplace_back(x, z);
    }
    targets.child(spawnPoint(spawn));
    if (barrels) barrelPair(targets, taken, row, prefix, centre.x, centre.z, kBarrelsApart, random);
}

/// A health packet lying in the level, built like the "HpPacket" template a soldier drops.
Node healthPacket(const Spot& at) {
    const Json white = colour(0.92f, 0.92f, 0.9f), red = colour(0.85f, 0.1f, 0.1f);
    Node packet("HpPacket");
    packet.layer(kEffectLayer).at(at.x, 0.15f, at.z).rotated(0, at.yaw, 0)
        .add("BoxCollider", {{"isTrigger", true}, {"size", vec(1.2f, 1.2f, 1.2f)}, {"center", vec(0, 0.4f, 0)}})
        .add("BoxCollider", {{"size", vec(0.5f, 0.3f, 0.4f)}})
        .add("Rigidbody", {{"mass", 2.0f}, {"drag", 0.5f}, {"freezeRotation", true}})
        .add("PickUpHpScript")
        .add("MeshRenderer", {{"shape", kBox}, {"size", vec(0.5f, 0.3f, 0.4f)}, {"color", white}});
    packet.child(shapeNode("CrossLong", kBox, 0, 0.16f, 0, 0.3f, 0.02f, 0.08f, red, kEffectLayer));
    packet.child(shapeNode("CrossShort", kBox, 0, 0.16f, 0, 0.08f, 0.02f, 0.3f, red, kEffectLayer));
    return packet;
}

/// Where hits start to count in a distance mission: a board on a pole at the objective's
/// distance, off to the right of the targets' arc, that always turns its face to the player.
Node distanceMarker(const LevelRow& row, std::vector<Footprint>& taken) {
    const float distance = static_cast<float>(game::mission::gameDesc::objectiveFor(row.level));
    const float angle = std::min(row.spread + 6.0f, 80.0f) / kDegrees;
    const float x = row.startX + std::sin(angle) * distance, z = row.startZ + std::cos(angle) * distance;
    taken.push_back({x, z, 0.6f});
    const Json white = colour(0.92f, 0.92f, 0.9f), red = colour(0.8f, 0.12f, 0.1f);
    Node marker("DistanceMarker");
    marker.at(x, 0, z);
    marker.child(shapeNode("Pole", kCylinder, 0, 1.3f, 0, 0.1f, 2.6f, 0.1f, colour(0.3f, 0.3f, 0.32f)));
    Node board("Board");
    board.at(0, 2.9f, 0).add("MeshRenderer", {{"shape", kBox}, {"size", vec(1.6f, 0.8f, 0.04f)}, {"color", white}})
        .add("lookAtCamera");
    board.child(shapeNode("StripeTop", kBox, 0, 0.26f, 0.03f, 1.6f, 0.14f, 0.02f, red));
    board.child(shapeNode("StripeBottom", kBox, 0, -0.26f, 0.03f, 1.6f, 0.14f, 0.02f, red));
    board.child(shapeNode("Arrow", kBox, 0, 0, 0.03f, 0.5f, 0.16f, 0.02f, red));
    marker.child(std::move(board));
    return marker;
}

} // namespace

float nearestPost(int difficulty) { return detectionRadius(difficulty) + kDetectionMargin; }

std::vector<Footprint> firingSpots(const LevelRow& row) {
    return {{row.startX, row.startZ, 0},
            {row.startX - kStepAside, row.startZ, 0},
            {row.startX + kStepAside, row.startZ, 0},
            {row.startX, row.startZ + kStepAside, 0}};
}

bool sightClear(float x0, float z0, float x1, float z1, const std::vector<Footprint>& obstacles) {
    const float dx = x1 - x0, dz = z1 - z0;
    const float length2 = dx * dx + dz * dz;
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const Footprint& f) {
        float t = length2 > 0 ? ((f.x - x0) * dx + (f.z - z0) * dz) / length2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        return std::hypot(x0 + dx * t - f.x, z0 + dz * t - f.z) < f.radius;
    });
}

Node levelTargets(const LevelRow& row, std::vector<Footprint>& taken, engine::Random& random, std::vector<Node>& packets) {
    using game::core::MissionKind;
    const MissionKind kind = game::core::missionKind(row.level);
    std::string prefix = "L";
    prefix += std::to_string(row.level);
    const float middle = (row.near + row.far) * 0.5f;
    Placer placer(row, taken, random);

    Node targets("Targets");
    int soldiers = 0;
    // Distance targets never patrol nearer than the band: a hit only counts beyond the objective.
    const float patrolNearest = kind == MissionKind::Distance ? row.near : 0.0f;
    auto addSoldier = [&](const std::string& name, float near, float far, int slot, int slots) {
        const Spot s = placer.pick(near, far, kSoldierRadius, true, slot, slots);
        ++soldiers;
        SoldierPost post{prefix + "soldier" + std::to_string(soldiers), name, s.x, s.z, s.yaw, row.difficulty,
                         name == "Adam(Clone)", {}};
        Node route = patrolRoute(row, s, post.id, patrolNearest, random, post.waypoints);
        targets.child(soldier(post));
        targets.child(std::move(route));
    };

    // The objective's own targets first, while the far half of the band is still free.
    if (kind == MissionKind::Leader) addSoldier("Adam(Clone)", middle, row.far, 0, 1);
    if (kind == MissionKind::Tanker)
        for (int i = 0; i < row.tankers; ++i) {
            const Spot t = placer.pick(middle, row.far, kTankerRadius, true);
            targets.child(tanker(prefix + "tanker" + std::to_string(i + 1), t.x, t.z, t.yaw + 90.0f));
        }
    // Spawn points of a squad first, each on its own share of the arc, with a barrel pair by each.
    int pairs = row.barrels;
    for (int k = 0; k < row.waves; ++k) {
        const Spot centre = placer.pick(row.near, row.far, kWaveRadius, true, k, row.waves);
        squadWave(targets, taken, row, centre, k, pairs > 0, random);
        if (pairs > 0) --pairs;
    }
    std::vector<Spot> posts;
    auto addPlaced = [&](int i) {
        const std::size_t before = taken.size();
        addSoldier(numbered("Soldier", soldiers + 1), row.near, row.far, i, row.soldiers);
        if (taken.size() > before) posts.push_back({taken.back().x, taken.back().z, 0});
    };
    for (int i = 0; i < row.soldiers; ++i) addPlaced(i);
    // The other barrel pairs beside the placed soldiers' posts, spread over them.
    for (int i = 0; i < pairs && !posts.empty(); ++i) {
        const Spot& post = posts[static_cast<std::size_t>(i) * posts.size() / static_cast<std::size_t>(pairs)];
        const engine::Vec2 side = acrossSight(row, post.x, post.z);
        barrelPair(targets, taken, row, prefix + "post" + std::to_string(i + 1), post.x + side.x * 2.5f,
                   post.z + side.y * 2.5f, kBarrelPairGap, random);
    }

    if (kind == MissionKind::Distance) targets.child(distanceMarker(row, taken));
    for (int i = 0; i < row.packets; ++i) packets.push_back(healthPacket(i == 0 ? placer.besideStart() : placer.byCover()));
    for (int i = 0; i < 2; ++i) {
        const Spot c = placer.pick(12.0f, 28.0f, 1.0f, false);
        targets.child(crate(prefix + "crate" + std::to_string(i + 1), c.x, c.z, c.yaw));
    }
    return targets;
}

} // namespace missiongen
