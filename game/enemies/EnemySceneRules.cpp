/*
 * Checks the enemy side of a scene and adds one readable line to `problems` for each broken rule;
 * it changes nothing in the scene and leaves earlier lines in the list. checkEnemyScene first
 * settles whether the placed objects include the player's rifle, then runs checkAll over the
 * placed tree and over each template tree. checkAll gathers the components by type and passes each
 * to its own small check. Templates skip the rules that need a place in the world: waypoints and
 * ground below a spawner.
 */
#include "game/enemies/EnemySceneRules.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/RifleFields.h"
#include "game/core/SceneNames.h"
#include "game/enemies/GroundProbe.h"
#include "game/enemies/props/Explosion.h"
#include "game/enemies/props/Spawner.h"
#include "game/enemies/soldier/AdamGunPosition.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/enemies/soldier/EnemyAI.h"
#include "game/enemies/soldier/EnemySpawner.h"
#include "game/enemies/soldier/Spawner.h"
#include "game/mission/MissionSceneRules.h"

#include <algorithm>

#include <optional>
#include <string_view>

namespace game::enemies {

namespace {

using soldier::AdamGunPosition;
using soldier::Enemy;
using soldier::EnemyAI;

// Hit zones pass death variants 0, 1 and 2.
constexpr std::size_t kDeathVariants = 3;
// Matched letter for letter against the animation player's clips, so the spelling "shoting" must
// stay as the clips have it.
constexpr std::string_view kLeaderRifleClips[] = {"walking", "downToAim", "shotingIdle", "shoting", "aimToDown"};

using Problems = std::vector<std::string>;

/// How far below a spawner its ground ray reaches, metres.
constexpr float kSpawnGroundReach = 1000.0f;

// Variants index the list from 0, so a list of two covers 0 and 1 and is reported because variant
// 2 falls past its end. Only the length is checked, not whether the entries are set.
void checkDeadBodies(const soldier::DamageManager& damage, Problems& problems) {
    if (damage.deadbody.size() >= kDeathVariants) return;
    problems.push_back(engine::cat(mission::componentPlace(damage), "field deadbody: ", damage.deadbody.size(),
                                   " entries; a death variant past the list leaves the killed soldier standing a "
                                   "frame longer, and with none he is never hidden (give it ",
                                   kDeathVariants, ")"));
}

/// The clips a player must hold, each missing one named in its own line.
template <class Names>
void checkClips(const engine::Component& owner, std::string_view field, const engine::AnimationPlayer& player,
                const Names& names, Problems& problems) {
    // Does not stop at the first gap. A missing clip named by two poses is reported twice.
    for (const auto& name : names)
        if (!player.hasClip(name))
            problems.push_back(engine::cat(mission::componentPlace(owner), "field ", field,
                                           ": the animation player on \"", player.object().name(), "\" has no clip \"",
                                           name, "\""));
}

/// `placed` is false for templates: the spawner that copies them hands out the waypoints.
void checkSoldier(const Enemy& enemy, bool placed, Problems& problems) {
    // Spelt out only for a line that is written: most objects break no rule.
    const auto at = [&] { return mission::componentPlace(enemy); };
    const engine::SceneObject& self = enemy.object();
    if (placed && enemy.targetPositionList.empty())
        problems.push_back(at() +
                           "field targetPositionList: empty; a placed soldier needs at least one waypoint "
                           "(without one it stands still)");
    // Applies to templates too. An empty list passes here, so it is not reported a second time,
    // and several unset entries give a single line.
    if (std::any_of(enemy.targetPositionList.begin(), enemy.targetPositionList.end(),
                    [](const engine::Ref<engine::Transform>& w) { return !w; }))
        problems.push_back(at() + "field targetPositionList: an entry is not set");
    if (!self.getComponent<engine::CharacterController>())
        problems.push_back(at() + "the soldier's object has no CharacterController to move with");
    if (!self.getComponent<soldier::DamageManager>())
        problems.push_back(at() + "the soldier's object has no soldier.DamageManager for its hit points");
    if (!enemy.ShellSpawn) problems.push_back(at() + "field ShellSpawn: not set; the gunshot is played there");
    // Myself may point at another object that carries the animations; when it is unset, the
    // soldier's own object is searched instead.
    const engine::Transform* myself = enemy.Myself.get();
    const engine::SceneObject& posed = myself ? myself->object() : self;
    if (const auto* poses = posed.getComponent<engine::AnimationPlayer>()) {
        // The names come from this soldier's own fields, so two soldiers may need different clips.
        const std::string_view clips[] = {enemy.RunPose,      enemy.IdlePose, enemy.ShootingFire,
                                          enemy.ShootingIdle, enemy.GunOn,    enemy.GunOff};
        checkClips(enemy, "Myself", *poses, clips, problems);
    } else {
        problems.push_back(engine::cat(at(), "field Myself: \"", posed.name(),
                                       "\" has no AnimationPlayer; the soldier's phases would last no time"));
    }
}

// The sensor's `player` field must refer to an object with an Enemy, the soldier to be alerted,
// and not to the human player. The rifle is looked up once for the whole scene, so if it is
// missing every sensor gets a line about it.
void checkSensor(const EnemyAI& sensor, bool rifleFound, Problems& problems) {
    const engine::SceneObject* watched = sensor.player.get();
    if (!watched)
        problems.push_back(mission::componentPlace(sensor) + "field player: not set");
    else if (!watched->getComponent<Enemy>())
        problems.push_back(engine::cat(mission::componentPlace(sensor), "field player: \"", watched->name(),
                                       "\" has no Enemy to alert"));
    if (!rifleFound)
        problems.push_back(engine::cat(mission::componentPlace(sensor), "field cross: no object \"", core::kPlayerRifle,
                                       "\" with the player's rifle"));
}

void checkLeaderRifle(const AdamGunPosition& rifle, Problems& problems) {
    // Spelt out only for a line that is written: most objects break no rule.
    const auto at = [&] { return mission::componentPlace(rifle); };
    // The Enemy must sit on this very object; one elsewhere in the tree does not count.
    if (!rifle.object().getComponent<Enemy>()) problems.push_back(at() + "no Enemy on the same object to follow");
    if (!rifle.adamSniper) problems.push_back(at() + "field adamSniper: not set");
    if (!rifle.adamIdleSniper) problems.push_back(at() + "field adamIdleSniper: not set");
    // Without an animation player there is nothing to look clips up in, so the unset field is
    // reported alone rather than with five missing clips.
    if (const engine::AnimationPlayer* anim = rifle.adamSniperAnim.get())
        checkClips(rifle, "adamSniperAnim", *anim, kLeaderRifleClips, problems);
    else
        problems.push_back(at() + "field adamSniperAnim: not set");
}

/// Placed spawners are also checked for ground below their box (`ground` is null for
/// templates, which have no place yet).
void checkSpawner(const soldier::EnemySpawner& spawner, const GroundProbe* ground, Problems& problems) {
    // Spelt out only for a line that is written: most objects break no rule.
    const auto at = [&] { return mission::componentPlace(spawner); };
    // badData supplies the wording of each problem; only the component's place is put in front.
    for (const std::string& p : spawner.badData()) problems.push_back(at() + p);
    if (!ground) return;
    const engine::Vec3 p = spawner.transform().position();
    // The search starts at the spawner's own position, so ground above it does not help. The
    // spawner's object is passed along with the point.
    if (!ground->groundBelow(spawner.object(), p, kSpawnGroundReach))
        problems.push_back(engine::cat(at(), "field position: no ground within ", kSpawnGroundReach, " m below (", p.x,
                                       ", ", p.y, ", ", p.z, "); its soldiers would stand in the air"));
}

void checkExplosion(const props::Explosion& blast, Problems& problems) {
    // badData fills this in together with its reason, so it may be read only after that call has
    // returned a non-empty text.
    std::string field;
    if (const std::string bad = blast.badData(&field); !bad.empty())
        problems.push_back(
            engine::cat(mission::componentPlace(blast), "field ", field, ": ", bad, "; the blast would harm nothing"));
}

/// The terrain and scaled spawners copy one template each.
template <class Spawner>
void checkSpawnerTemplate(const Spawner& spawner, Problems& problems) {
    // Works for both Spawner classes because each has an Objectman field; they need no common base
    // for it.
    if (!spawner.Objectman)
        problems.push_back(mission::componentPlace(spawner) + "field Objectman: not set; nothing to spawn");
}

/// Every check of one tree: the placed objects or one template tree.
void checkAll(const engine::SceneTree& tree, bool placed, bool rifleFound, Problems& problems) {
    // Lines come out grouped by component type within a tree, not by object.
    for (const soldier::DamageManager* damage : tree.components<soldier::DamageManager>())
        checkDeadBodies(*damage, problems);
    for (const Enemy* enemy : tree.components<Enemy>()) checkSoldier(*enemy, placed, problems);
    for (const EnemyAI* sensor : tree.components<EnemyAI>()) checkSensor(*sensor, rifleFound, problems);
    for (const AdamGunPosition* rifle : tree.components<AdamGunPosition>()) checkLeaderRifle(*rifle, problems);
    const std::vector<soldier::EnemySpawner*> spawners = tree.components<soldier::EnemySpawner>();
    // The ground is gathered only when a placed spawner asks for it.
    std::optional<GroundProbe> ground;
    if (placed && !spawners.empty()) {
        // One probe serves every spawner of the tree, so all their objects are collected before it
        // is built.
        std::vector<const engine::SceneObject*> owners;
        for (const soldier::EnemySpawner* spawner : spawners) owners.push_back(&spawner->object());
        ground.emplace(tree, owners);
    }
    // Templates reach checkSpawner with a null probe, which limits it to the badData checks.
    for (const soldier::EnemySpawner* spawner : spawners) checkSpawner(*spawner, ground ? &*ground : nullptr, problems);
    for (const props::Explosion* blast : tree.components<props::Explosion>()) checkExplosion(*blast, problems);
    for (const soldier::Spawner* spawner : tree.components<soldier::Spawner>())
        checkSpawnerTemplate(*spawner, problems);
    for (const props::Spawner* spawner : tree.components<props::Spawner>()) checkSpawnerTemplate(*spawner, problems);
}

} // namespace

// The temporary index lives until the inner call returns. A caller that already has an index
// should use the other overload and save building a second one.
void checkEnemyScene(const engine::Scene& scene, std::vector<std::string>& problems) {
    checkEnemyScene(engine::SceneIndex(scene), problems);
}

void checkEnemyScene(const engine::SceneIndex& scene, std::vector<std::string>& problems) {
    // The name alone is not enough: the object must also carry a component derived from
    // RifleFields. Only placed objects are searched, so a rifle that exists just in a template
    // counts as missing.
    const engine::SceneObject* rifleObject = scene.placed().findActive(core::kPlayerRifle);
    const bool rifleFound = rifleObject && rifleObject->getComponent<core::RifleFields>();
    checkAll(scene.placed(), true, rifleFound, problems);
    // Sensors inside templates are judged by the placed rifle as well.
    for (const engine::SceneTree& tree : scene.templates()) checkAll(tree, false, rifleFound, problems);
}

} // namespace game::enemies
