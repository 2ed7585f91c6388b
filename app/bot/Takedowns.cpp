/*
 * Keeps three lists of references to things still standing and turns each entry that goes down
 * into one count. watch fills the lists and update moves the fallen from them to the counters.
 * Both need calling throughout a mission: what appears and goes down between two calls of watch is
 * never counted.
 */
#include "app/bot/Takedowns.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/enemies/props/DamageManager.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/weapon/Hit_Normal.h"

#include <algorithm>

namespace app {

namespace {

using SoldierDamage = game::enemies::soldier::DamageManager;
using PropDamage = game::enemies::props::DamageManager;

bool down(const SoldierDamage& soldier) { return soldier.hp <= 0; }
bool down(const game::weapon::Hit_Normal& tanker) { return tanker.blownUp(); }
bool down(const PropDamage& barrel) { return barrel.dead(); }

template <class T>
void add(std::vector<engine::Ref<T>>& watched, T* candidate) {
    // Something already counted may still be in the scene, like a killed soldier who is only
    // hidden; without this test the next watch would add it again and count it twice.
    if (down(*candidate)) return;
    for (const engine::Ref<T>& w : watched)
        if (w.get() == candidate) return;
    watched.emplace_back(candidate);
}

/// Drops what went down (or was removed, which only follows going down) and counts it.
template <class T>
void tally(std::vector<engine::Ref<T>>& watched, int& counted) {
    // The entries still standing move to the front, so the distance from gone to the end is the
    // number that fell: with five watched and two down, three stay and counted grows by 2.
    const auto gone = std::remove_if(watched.begin(), watched.end(), [](const engine::Ref<T>& w) {
        const T* t = w.get();
        return !t || down(*t);
    });
    counted += static_cast<int>(watched.end() - gone);
    watched.erase(gone, watched.end());
}

} // namespace

void Takedowns::watch(const engine::Scene& scene, const engine::SceneObject& level) {
    for (SoldierDamage* soldier : level.getComponentsInChildren<SoldierDamage>()) add(m_soldiers, soldier);
    // Searches the whole scene but skips the level's own soldiers, which the loop above has
    // handled.
    for (SoldierDamage* soldier : scene.findComponents<SoldierDamage>())
        if (!soldier->transform().isChildOf(level.transform())) add(m_soldiers, soldier);
    for (game::weapon::Hit_Normal* tanker : level.getComponentsInChildren<game::weapon::Hit_Normal>())
        add(m_tankers, tanker);
    for (PropDamage* prop : level.getComponentsInChildren<PropDamage>())
        if (prop->object().compareTag(game::core::kTagBarrel)) add(m_barrels, prop);
}

void Takedowns::update() {
    tally(m_soldiers, m_soldiersDown);
    tally(m_tankers, m_tankersDown);
    tally(m_barrels, m_barrelsDown);
}

} // namespace app
