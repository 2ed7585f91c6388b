#pragma once

#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace game::enemies::props {
class DamageManager;
}
namespace game::enemies::soldier {
class DamageManager;
}
namespace game::weapon {
class Hit_Normal;
}

namespace app {

/// What went down in a mission, whoever brought it down (a bullet, a barrel's blast, a tanker's
/// wreck): soldiers killed, explosive props (the tankers) blown up, barrels set off. Each is
/// watched from when it is first seen standing and counted once, the frame it goes down, whether
/// the scene has removed it yet or not: a killed soldier stays hidden for a while and a tanker
/// blown up goes only at the end of its frame, often the frame the mission ends in.
class Takedowns {
public:
    /// Starts watching what stands in `level` (a level root), and the soldiers spawn points sent
    /// (who stand outside it), that is not watched yet.
    void watch(const engine::Scene& scene, const engine::SceneObject& level);
    /// Counts what went down since the last call.
    void update();

    int soldiers() const { return m_soldiersDown; }
    int tankers() const { return m_tankersDown; }
    int barrels() const { return m_barrelsDown; }
    int total() const { return m_soldiersDown + m_tankersDown + m_barrelsDown; }

private:
    std::vector<engine::Ref<game::enemies::soldier::DamageManager>> m_soldiers;
    std::vector<engine::Ref<game::weapon::Hit_Normal>> m_tankers;
    std::vector<engine::Ref<game::enemies::props::DamageManager>> m_barrels;
    int m_soldiersDown = 0;
    int m_tankersDown = 0;
    int m_barrelsDown = 0;
};

} // namespace app
