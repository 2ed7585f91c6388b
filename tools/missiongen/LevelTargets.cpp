#include "tools/missiongen/LevelTargets.h"

#include "game/core/MissionKind.h"
#include "game/mission/gameDesc.h"
#include "tools/missiongen/ShotContent.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace missiongen {

namespace {

constexpr float kDegrees = 57.2957795f;
/// Targets stand within this many degrees either side of the start's view.
constexpr float kSpreadDegrees = 35.0f;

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

} // namespace

Node levelTargets(const LevelRow& row, std::vector<Footprint>& taken, engine::Random& random) {
    using game::core::MissionKind;
    const int objective = game::mission::gameDesc::objectiveFor(row.level);
    const std::string prefix = "L" + std::to_string(row.level);
    // Deeper levels spread their targets farther out.
    const float reach = std::min(row.ground * 0.75f, 60.0f + static_cast<float>(row.level) * 2.0f);

    Node targets("Targets");
    int soldiers = 0;
    auto addSoldier = [&](const std::string& name, float near, float far) {
        const Spot s = pick(row, taken, random, near, far, 1.0f);
        ++soldiers;
        targets.child(soldier(prefix + "soldier" + std::to_string(soldiers), name, s.x, s.z, s.yaw));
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
