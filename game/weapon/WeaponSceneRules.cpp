/*
 * Looks through a scene for wiring the rifle depends on and appends one line of text for each
 * problem found. The overload taking a Scene builds an index and passes it to the other, which
 * examines each Gun, then the soldier hit zones, then the mission controller. The scene is only
 * read, and the caller's list is only added to, so earlier entries in it survive.
 */
#include "game/weapon/WeaponSceneRules.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/mission/GameScript.h"
#include "game/mission/MissionSceneRules.h"
#include "game/weapon/AS_Bullet.h"
#include "game/weapon/Gun.h"
#include "game/weapon/SoldierHitZone.h"

namespace game::weapon {

namespace {

/// A soldier's head or body must reach his damage, or shots there count for nothing.
void checkSoldierZones(const engine::SceneTree& scene, std::vector<std::string>& problems) {
    for (const SoldierHitZone* zone : scene.components<SoldierHitZone>()) {
        // A zone that already holds its damage manager passes without its root being looked at.
        if (zone->damageManage.get()) continue;
        // Zones of levels not yet switched on have not filled in their root.
        const engine::SceneObject* root = zone->RootObject.get();
        // The top of the zone's own hierarchy stands in for an unset root, so a zone passes when
        // that top object carries the DamageManager.
        if (!root) root = &zone->transform().root().object();
        if (root->getComponent<enemies::soldier::DamageManager>()) continue;
        problems.push_back(engine::cat(mission::componentPlace(*zone), "field RootObject: \"",
                                       mission::objectPath(*root),
                                       "\" has no soldier.DamageManager; hits here hurt nobody"));
    }
}

} // namespace

void checkWeaponScene(const engine::Scene& scene, std::vector<std::string>& problems) {
    checkWeaponScene(engine::SceneIndex(scene), problems);
}

void checkWeaponScene(const engine::SceneIndex& index, std::vector<std::string>& problems) {
    const engine::SceneTree& scene = index.placed();
    const auto rifles = scene.components<Gun>();
    for (const Gun* gun : rifles) {
        const std::string where = mission::componentPlace(*gun);
        const engine::Transform* canvas = gun->canvas.get();
        // Each rifle yields at most one line about its canvas and one about its bullet. A canvas
        // with three children is reported with that count; four or more pass.
        if (!canvas)
            problems.push_back(where + "field canvas: not set; the HUD panels cannot follow the scope");
        else if (canvas->childCount() < 4)
            problems.push_back(engine::cat(where, "field canvas: ", canvas->childCount(),
                                           " children, the rifle switches four panels"));
        const engine::SceneObject* bullet = gun->Bullets.get();
        if (!bullet)
            problems.push_back(where + "field Bullets: not set; the rifle fires nothing");
        else if (!bullet->getComponent<AS_Bullet>())
            problems.push_back(engine::cat(where, "field Bullets: \"", bullet->name(),
                                           "\" has no AS_Bullet; its copies would hit nothing"));
    }
    checkSoldierZones(scene, problems);
    // Hit zones are checked even in a scene without a rifle, but only a rifle needs the
    // controller, so such a scene is finished here.
    if (rifles.empty()) return;
    const engine::SceneObject* game = scene.findActive(core::kGameObject);
    if (!game || !game->getComponent<mission::GameScript>())
        problems.push_back(
            engine::cat("no object \"", core::kGameObject, "\" with a mission controller; the rifle reads its pause"));
}

} // namespace game::weapon
