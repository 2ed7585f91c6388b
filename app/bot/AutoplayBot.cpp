#include "app/bot/AutoplayBot.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/InputAxes.h"
#include "game/core/MissionKind.h"
#include "game/core/SceneNames.h"
#include "game/enemies/props/DamageManager.h"
#include "game/enemies/props/Explosion.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/mission/GameScript.h"
#include "game/mission/PickUpHpScript.h"
#include "game/weapon/AS_Bullet.h"
#include "game/weapon/CNcontrol.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "game/weapon/Hit_Normal.h"

#include <algorithm>

#include <cmath>
#include <optional>

namespace app {

namespace {

constexpr float kDegrees = 57.2957795f;
/// Look axis units to view degrees, as the input controller scales the look pad.
constexpr float kLookScale = 0.5f;
/// Thousandths of the forward vector, as the rifle adds its aim offset.
constexpr float kAimUnit = 0.001f;
/// Beyond this many degrees off the aim the scope comes down for a faster turn; within the
/// second it goes up.
constexpr float kUnscopeAbove = 8.0f;
constexpr float kScopeBelow = 3.0f;
/// Seconds spent on one target before trying another.
constexpr float kGiveUpAfter = 7.0f;
/// Height above its root of the middle of a prop target (the tanker), metres.
constexpr float kPropMiddle = 1.5f;
/// Explosive barrels: one is shot when its blast catches at least this many
/// soldiers, each one worth this much of a radian of turn in the choice, counting only those
/// standing this far inside its reach (metres).
constexpr int kBarrelWorthAtLeast = 3;
constexpr float kPerSoldierCaught = 1.5f;
constexpr float kBlastMargin = 0.5f;
/// Seconds with nothing in sight before stepping aside for a line of sight, and before walking
/// towards the targets when no step aside opens one; a lookout counts as reached this close
/// (metres), and is given up after this many seconds.
constexpr float kLookAroundAfter = 0.3f;
constexpr float kWalkAfter = 1.5f;
constexpr float kLookoutReached = 0.5f;
constexpr float kLookoutAtMost = 3.0f;
/// Margin past the objective distance a distance-mission target must stand, metres.
constexpr float kDistanceMargin = 3.0f;
/// How often the targets are gathered again (soldiers die, spawners add more), seconds.
constexpr float kScanEvery = 1.0f;
/// A target faster than this (m/s) counts as moving; distance weighs in the choice of target per
/// this many metres as one radian of turn.
constexpr float kMovingFaster = 0.5f;
constexpr float kDistanceWeight = 200.0f;
/// Frames between two drags of the look pad: a drag reaches the view a frame later (see steer()).
constexpr int kSteerEvery = 2;
/// A soldier's alert sensor feels a bullet passing this close, metres (with a margin), and the
/// line is followed this far.
constexpr float kAlertReach = 4.6f;
constexpr float kLineLength = 500.0f;
/// Seconds one shot takes, bullet time included, for judging whether the clock allows waiting;
/// the longest wait for a clear line, and how often the targets are judged again meanwhile.
constexpr float kSecondsPerShot = 2.8f;
constexpr float kHoldAtMost = 3.0f;
constexpr float kRescanWhileHolding = 0.25f;
/// A soldier's head zone is this wide (metres, radius), and his chest this high above his feet.
constexpr float kHeadRadius = 0.14f;
constexpr float kChestHeight = 1.15f;
/// Seconds after a shot before the bot looks again, at the least.
constexpr float kRecoverAtLeast = 0.3f;
/// Below this much health the bot fetches a packet within reach (metres) when one lies there.
constexpr int kFetchBelow = 35;
constexpr float kFetchReach = 30.0f;

bool engaged(const engine::SceneObject& soldier) {
    const auto* enemy = soldier.getComponent<game::enemies::soldier::Enemy>();
    return enemy && (enemy->isStay || enemy->isGunOn || enemy->isShooting);
}

float wrapDegrees(float angle) {
    while (angle > 180.0f) angle -= 360.0f;
    while (angle < -180.0f) angle += 360.0f;
    return angle;
}

float yawOf(engine::Vec3 d) { return std::atan2(d.x, d.z) * kDegrees; }
float pitchOf(engine::Vec3 d) { return std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees; }

game::weapon::Gun* findRifleInHand(const engine::Scene& scene) {
    for (game::weapon::Gun* gun : scene.findComponents<game::weapon::Gun>())
        if (gun->Active) return gun;
    return nullptr;
}

} // namespace

void AutoplayBot::describe(engine::TypeBuilder<AutoplayBot>& type) {
    type.field("reportEvery", &AutoplayBot::reportEvery)
        .field("shots", &AutoplayBot::shots)
        .field("kills", &AutoplayBot::kills);
}

void AutoplayBot::onFirstUpdate() {
    m_game = scene().findComponent<game::mission::GameScript>();
    if (engine::SceneObject* player = scene().findWithTag(game::core::kTagPlayer)) {
        m_look = player->getComponent<game::weapon::FPSController>();
        m_lastPlayer = player->transform().position();
    }
    m_controls = scene().findComponent<game::weapon::CNcontrol>();
    if (game::weapon::FPSController* look = m_look.get()) m_camera = look->FPSCamera;
    if (!m_game || !m_look || !m_controls || !m_camera) {
        engine::log::error(
            "autoplay: the scene has no mission controller, player view or on-screen controls; "
            "nothing to play");
        m_done = true;
        return;
    }
    m_nextReport = reportEvery;
    if (m_profile.aimError > 0.0f || m_profile.leadError > 0.0f) {
        m_random.reseed(random().nextU32());
        engine::log::info(engine::cat("autoplay: plays as \"", m_profile.name, "\": reacts after ", m_profile.reaction,
                                      " s, settles for ", m_profile.settle, " s, aims within ", m_profile.aimError,
                                      " degrees"));
    }
    gatherTargets();
    report("started");
}

void AutoplayBot::report(const char* what) {
    const game::mission::GameScript* gs = m_game.get();
    if (!gs) return;
    int shooting = 0;
    for (const engine::Ref<engine::SceneObject>& soldier : m_soldiers)
        if (soldier && engaged(*soldier)) ++shooting;
    engine::log::info(engine::cat("autoplay: ", what, " at ", static_cast<int>(time().gameTime()), " s: ", shots,
                                  " shots, ", kills, " targets down (soldiers ", m_takedowns.soldiers(), ", tankers ",
                                  m_takedowns.tankers(), ", barrels ", m_takedowns.barrels(), "), objective ",
                                  gs->killTotalEnemy, ", health ", gs->playerHP, ", ", shooting, " soldiers shooting, ",
                                  static_cast<int>(gs->gameTime), " s left"));
}

game::weapon::Gun* AutoplayBot::rifleInHand() const {
    // The rifle in hand changes only when the player switches; the scene is searched only then.
    game::weapon::Gun* gun = m_rifle.get();
    if (!gun || !gun->Active || !gun->isActiveAndEnabled()) {
        gun = findRifleInHand(scene());
        m_rifle = gun;
    }
    return gun;
}

bool AutoplayBot::ready() const {
    const engine::Camera* camera = m_camera.get();
    const game::weapon::Gun* gun = rifleInHand();
    return camera && camera->isActiveAndEnabled() && gun && gun->gunState == game::weapon::Gun::kReady;
}

void AutoplayBot::gatherTargets() {
    const game::mission::GameScript* gs = m_game.get();
    if (!gs || gs->level < 1 || static_cast<std::size_t>(gs->level) > gs->levels.size()) return;
    engine::SceneObject* level = gs->levels[static_cast<std::size_t>(gs->level - 1)].get();
    if (!level) return;
    const game::core::MissionKind kind = game::core::missionKind(gs->level);
    const engine::Vec3 eye = m_camera->transform().position();

    std::vector<Target> found;
    m_soldiers.clear();
    // Packets lie in the level or where a soldier dropped one; gathered with the targets.
    m_packets.clear();
    for (game::mission::PickUpHpScript* packet : scene().findComponents<game::mission::PickUpHpScript>())
        m_packets.emplace_back(packet);
    auto keep = [&](engine::SceneObject& root, engine::SceneObject& aim, bool threatOnly) {
        Target t;
        t.root = &root;
        t.aim = &aim;
        t.lastPosition = aim.transform().position();
        for (const Target& old : m_targets)
            if (old.root.get() == &root) t = old;
        t.threatOnly = threatOnly;
        found.push_back(t);
    };
    if (kind == game::core::MissionKind::Tanker) {
        for (game::weapon::Hit_Normal* prop : level->getComponentsInChildren<game::weapon::Hit_Normal>())
            if (prop->bombAfter) {
                keep(prop->object(), prop->object(), false);
                found.back().middle = kPropMiddle;
            }
    }
    // Placed soldiers stand in the level; those a spawn point sent stand at the top of the scene.
    std::vector<game::enemies::soldier::Enemy*> soldiers =
        level->getComponentsInChildren<game::enemies::soldier::Enemy>();
    for (game::enemies::soldier::Enemy* enemy : scene().findComponents<game::enemies::soldier::Enemy>())
        if (!enemy->transform().isChildOf(level->transform())) soldiers.push_back(enemy);
    for (game::enemies::soldier::Enemy* enemy : soldiers) {
        engine::SceneObject& root = enemy->object();
        m_soldiers.emplace_back(&root);
        engine::SceneObject* head = root.findChild("Head");
        engine::SceneObject& aim = head ? *head : root;
        bool wanted = kind == game::core::MissionKind::Squad;
        if (kind == game::core::MissionKind::Leader) wanted = root.name() == game::core::kLeaderSoldier;
        if (kind == game::core::MissionKind::Distance)
            wanted =
                (aim.transform().position() - eye).length() >= static_cast<float>(gs->killTotalEnemy) + kDistanceMargin;
        if (wanted || engaged(root)) keep(root, aim, !wanted);
    }
    // Explosive barrels a player sees standing among the soldiers.
    for (game::enemies::props::DamageManager* prop :
         level->getComponentsInChildren<game::enemies::props::DamageManager>()) {
        engine::SceneObject& root = prop->object();
        if (!root.compareTag(game::core::kTagBarrel)) continue;
        const engine::SceneObject* effect = prop->effect.get();
        const auto* blast = effect ? effect->getComponent<game::enemies::props::Explosion>() : nullptr;
        if (!blast || blast->Radius <= 0) continue;
        keep(root, root, false);
        found.back().barrel = true;
        found.back().reach = static_cast<float>(blast->Radius);
    }
    m_takedowns.watch(scene(), *level);
    m_targets = std::move(found);
    m_current = -1;
}

engine::Vec3 AutoplayBot::sightPoint(const Target& target) {
    const engine::SceneObject* aim = target.aim.get();
    if (!aim) return {};
    // A prop is aimed at its middle; a soldier's aim object is his head zone already.
    return aim->transform().position() +
           (aim == target.root.get() ? engine::Vec3{0, target.middle, 0} : engine::Vec3{});
}

bool AutoplayBot::aimPoint(const Target& target, engine::Vec3& point) const {
    const engine::SceneObject* aim = target.aim.get();
    if (!aim) return false;
    const engine::Vec3 eye = m_camera->transform().position();
    point = aimedPart(target, eye);
    float speed = 790.0f;
    if (const game::weapon::Gun* gun = rifleInHand())
        if (const engine::SceneObject* bullet = gun->Bullets.get())
            if (const auto* flight = bullet->getComponent<game::weapon::AS_Bullet>();
                flight && flight->MuzzleVelocity > 1.0f)
                speed = flight->MuzzleVelocity;
    float gravity = 9.81f;
    if (const auto* world = runtime().system<engine::PhysicsWorld>()) gravity = -world->gravity().y;
    const float flight = (point - eye).length() / speed;
    point = point + target.velocity * (flight * m_lead);
    point.y += 0.5f * gravity * flight * flight;
    return true;
}

bool AutoplayBot::inSight(const Target& target, engine::Vec3 point) const {
    return inSightFrom(m_camera->transform().position(), target, point);
}

bool AutoplayBot::inSightFrom(engine::Vec3 eye, const Target& target, engine::Vec3 point) const {
    const auto* physics = runtime().system<engine::PhysicsWorld>();
    const engine::SceneObject* aim = target.aim.get();
    const engine::SceneObject* root = target.root.get();
    if (!physics || !aim || !root) return false;
    const engine::Vec3 to = point - eye;
    const auto hit = physics->raycast(eye, to, to.length() + 2.0f, game::core::kBulletRayMask);
    if (!hit) return false;
    const engine::SceneObject& struck = hit->collider->object();
    return &struck == aim || &struck == root || struck.transform().isChildOf(root->transform());
}

int AutoplayBot::chooseTarget() {
    const engine::Vec3 eye = m_camera->transform().position();
    const engine::Vec3 forward = m_camera->transform().forward();
    int best = -1;
    float bestScore = 1e9f;
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        Target& t = m_targets[i];
        const engine::SceneObject* aim = t.aim.get();
        if (!aim) continue;
        const engine::Vec3 at = sightPoint(t);
        t.seen = inSight(t, at);
        if (!t.seen) continue;
        const engine::Vec3 d = (at - eye).normalized();
        if (t.threatOnly && !engaged(*t.root)) continue;
        // A barrel is worth its shot only among soldiers; each one its blast catches counts.
        const int caught = t.barrel ? caughtBy(t) : 0;
        if (t.barrel && caught < kBarrelWorthAtLeast) continue;
        // A shot that alerts nobody first, and of those one at a soldier shooting at the player,
        // then the nearest turn. Every soldier a shot alerts is one more shooting back.
        const float angle = std::acos(std::clamp(engine::dot(d, forward), -1.0f, 1.0f));
        const int alerted = m_profile.foreseesAlerts ? bystanders(t, eye, at) : 0;
        // A standing or near target is hit more surely and sooner.
        // A barrel counts as shooting at the player when its blast catches one who is.
        const bool shooting = t.barrel ? m_caughtShooter : engaged(*t.root);
        const float score = angle + 10.0f * static_cast<float>(alerted) + (shooting ? 0.0f : 5.0f) +
                            (t.threatOnly ? 1.0f : 0.0f) + (t.velocity.length() > kMovingFaster ? 0.5f : 0.0f) +
                            (at - eye).length() / kDistanceWeight - kPerSoldierCaught * static_cast<float>(caught);
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
            m_alerting = alerted;
        }
    }
    return best;
}

int AutoplayBot::caughtBy(const Target& barrel) const {
    m_caughtShooter = false;
    const engine::SceneObject* root = barrel.root.get();
    if (!root) return 0;
    const engine::Vec3 at = root->transform().position();
    int count = 0;
    for (const Target& t : m_targets) {
        const engine::SceneObject* soldier = t.root.get();
        if (!soldier || t.barrel || t.aim.get() == soldier || (t.threatOnly && !engaged(*soldier))) continue;
        // Both of his zones, head included, inside the blast.
        if ((soldier->transform().position() + engine::Vec3{0, 1.0f, 0} - at).length() >= barrel.reach - kBlastMargin)
            continue;
        ++count;
        m_caughtShooter = m_caughtShooter || engaged(*soldier);
    }
    return count;
}

int AutoplayBot::bystanders(const Target& target, engine::Vec3 eye, engine::Vec3 point) const {
    const engine::Vec3 line = (point - eye).normalized();
    const engine::Vec3 blastAt = target.barrel && target.root ? target.root->transform().position() : engine::Vec3{};
    int count = 0;
    for (const engine::Ref<engine::SceneObject>& ref : m_soldiers) {
        const engine::SceneObject* soldier = ref.get();
        if (!soldier || soldier == target.root.get()) continue;
        // Alerted or not, the blast takes those it reaches.
        if (target.barrel && (soldier->transform().position() + engine::Vec3{0, 1.0f, 0} - blastAt).length() <
                                 target.reach - kBlastMargin)
            continue;
        const engine::Vec3 p = soldier->transform().position() + engine::Vec3{0, 1.0f, 0} - eye;
        const float along = std::clamp(engine::dot(p, line), 0.0f, kLineLength);
        if ((p - line * along).length() < kAlertReach) ++count;
    }
    return count;
}

float AutoplayBot::steer(engine::Vec3 direction) {
    game::weapon::FPSController* look = m_look.get();
    engine::Input* input = runtime().system<engine::Input>();
    if (!look || !input) return 180.0f;
    const engine::Vec3 forward = m_camera->transform().forward();
    const float yawError = wrapDegrees(yawOf(direction) - yawOf(forward));
    // The kick shows in the camera but settles back; aim for where the view comes to rest.
    const float pitchError = pitchOf(direction) - (pitchOf(forward) - look->stunY);
    // The axes reach the look from the next frame on, so a new drag goes in every other frame,
    // once the last one has been applied, and counts what the view's lag still has to catch up.
    float ax = 0.0f, ay = 0.0f;
    if (m_frame % kSteerEvery == 0) {
        const float perUnitX = kLookScale * look->sensitivityX * look->sensitivityXMult;
        const float perUnitY = kLookScale * look->sensitivityY * look->sensitivityYMult;
        if (perUnitX > 1e-6f)
            ax = std::clamp((yawError - (look->rotationXtemp - look->rotationX)) / perUnitX, -1.0f, 1.0f);
        if (perUnitY > 1e-6f)
            ay = std::clamp((pitchError - (look->rotationYtemp - look->rotationY)) / perUnitY, -1.0f, 1.0f);
    }
    input->setAxis(game::core::kAxisLookX, ax);
    input->setAxis(game::core::kAxisLookY, ay);
    return std::max(std::fabs(yawError), std::fabs(pitchError));
}

std::optional<engine::Vec3> AutoplayBot::lookout() {
    const auto* physics = runtime().system<engine::PhysicsWorld>();
    if (!physics || !m_look) return std::nullopt;
    const engine::Vec3 at = m_look->object().transform().position();
    if (m_lookout && (*m_lookout - at).length() > kLookoutReached && m_lookoutFor < kLookoutAtMost) {
        m_lookoutFor += time().delta();
        return m_lookout;
    }
    m_lookout.reset();
    m_lookoutFor = 0.0f;
    const engine::Vec3 eye = m_camera->transform().position();
    engine::Vec3 forward = m_camera->transform().forward();
    forward.y = 0;
    forward = forward.length() > 1e-3f ? forward.normalized() : engine::Vec3{0, 0, 1};
    const engine::Vec3 right{forward.z, 0, -forward.x};
    int best = 0;
    for (const float side : {-3.0f, 3.0f, -6.0f, 6.0f, -10.0f, 10.0f}) {
        const engine::Vec3 step = right * side;
        // Only where the player can walk straight to.
        if (physics->raycast(at + engine::Vec3{0, 0.5f, 0}, step.normalized(), std::fabs(side) + 0.5f,
                             game::core::kBulletRayMask))
            continue;
        int seen = 0;
        for (const Target& t : m_targets) {
            const engine::SceneObject* aim = t.aim.get();
            if (!aim) continue;
            const engine::Vec3 p = sightPoint(t);
            if (inSightFrom(eye + step, t, p)) ++seen;
        }
        if (seen > best) {
            best = seen;
            m_lookout = at + step;
        }
    }
    return m_lookout;
}

engine::SceneObject* AutoplayBot::packetToFetch() const {
    const game::mission::GameScript* gs = m_game.get();
    if (!gs || gs->playerHP >= kFetchBelow || !m_look) return nullptr;
    const engine::Vec3 at = m_look->object().transform().position();
    engine::SceneObject* nearest = nullptr;
    float best = kFetchReach;
    for (const engine::Ref<game::mission::PickUpHpScript>& ref : m_packets) {
        const game::mission::PickUpHpScript* packet = ref.get();
        if (!packet || !packet->isActiveAndEnabled()) continue;
        const float d = (packet->transform().position() - at).length();
        if (d < best) {
            best = d;
            nearest = &packet->object();
        }
    }
    return nearest;
}

void AutoplayBot::walkTowards(engine::Vec3 point, bool face) {
    engine::Input* input = runtime().system<engine::Input>();
    engine::SceneObject* player = m_look ? &m_look->object() : nullptr;
    if (!input || !player) return;
    const engine::Vec3 at = player->transform().position();
    engine::Vec3 d = point - at;
    d.y = 0;
    if (d.length() < 1e-3f) return;
    d = d.normalized();
    if (face) steer(d);
    m_stuckFor += time().delta();
    if (m_stuckFor > 1.0f) {
        // Blocked by cover: step aside for a moment, the other way each time.
        if ((at - m_lastPlayer).length() < 0.5f)
            m_sideStep = m_sideStep > 0 ? -1.0f : 1.0f;
        else
            m_sideStep = 0.0f;
        m_lastPlayer = at;
        m_stuckFor = 0.0f;
    }
    // The stick walks relative to where the player looks, so he can walk one way and aim another.
    engine::Vec3 forward = m_camera->transform().forward();
    forward.y = 0;
    forward = forward.length() > 1e-3f ? forward.normalized() : engine::Vec3{0, 0, 1};
    const engine::Vec3 right{forward.z, 0, -forward.x};
    float ahead = engine::dot(d, forward), aside = engine::dot(d, right) + m_sideStep;
    const float larger = std::max(std::fabs(ahead), std::fabs(aside));
    if (larger > 1e-3f) {
        ahead /= larger;
        aside /= larger;
    }
    input->setAxis(game::core::kAxisVertical, ahead);
    input->setAxis(game::core::kAxisHorizontal, aside);
    m_walking = true;
}

void AutoplayBot::stopWalking() {
    if (!m_walking) return;
    if (engine::Input* input = runtime().system<engine::Input>()) {
        input->setAxis(game::core::kAxisVertical, 0.0f);
        input->setAxis(game::core::kAxisHorizontal, 0.0f);
    }
    m_walking = false;
}

void AutoplayBot::press(void (game::weapon::CNcontrol::*handler)(bool), bool& held, bool down) {
    game::weapon::CNcontrol* controls = m_controls.get();
    if (!controls || held == down) return;
    held = down;
    (controls->*handler)(down);
}

void AutoplayBot::onFrame() {
    if (m_done) return;
    ++m_frame;
    game::mission::GameScript* gs = m_game.get();
    if (!gs || !m_camera || !m_look) return;
    countTakedowns();
    if (missionOver(*gs)) {
        finish(*gs);
        return;
    }
    reportProgress();
    const float dt = time().delta();
    trackTargets(dt);
    m_phaseTime += dt;
    if (!shotDone()) return;
    game::weapon::Gun* gun = rifleInHand();
    if (!gun || !ready()) return;
    pickTarget(dt);
    // Low on health: walk to a packet, still aiming and firing on the way when someone is in sight.
    const engine::SceneObject* packet = packetToFetch();
    if (packet) walkTowards(packet->transform().position(), m_current < 0);
    if (m_current < 0) {
        if (packet)
            lowerRifle(*gun);
        else
            search(*gun, dt);
        return;
    }
    m_unseenFor = 0.0f;
    if (!packet) stopWalking();
    engage(*gun, *gs, dt);
}

bool AutoplayBot::missionOver(const game::mission::GameScript& gs) {
    return gs.isGameFinish || gs.isGameFailed || gs.isOutOfTime || gs.playerHP <= 0;
}

void AutoplayBot::finish(const game::mission::GameScript& gs) {
    press(&game::weapon::CNcontrol::fire_Button, m_fireHeld, false);
    press(&game::weapon::CNcontrol::focus_Button, m_breathHeld, false);
    stopWalking();
    if (engine::Input* input = runtime().system<engine::Input>()) {
        input->setAxis(game::core::kAxisLookX, 0.0f);
        input->setAxis(game::core::kAxisLookY, 0.0f);
    }
    gatherTargets();
    countTakedowns();
    report(gs.isGameFinish ? "mission complete" : "mission over");
    m_done = true;
}

void AutoplayBot::countTakedowns() {
    m_takedowns.update();
    kills = m_takedowns.total();
}

void AutoplayBot::reportProgress() {
    if (reportEvery <= 0.0f || time().gameTime() < m_nextReport) return;
    m_nextReport += reportEvery;
    report("playing");
}

void AutoplayBot::trackTargets(float dt) {
    // Velocities for leading moving targets, from the last frame's positions.
    if (dt <= 0.0f) return;
    for (Target& t : m_targets)
        if (const engine::SceneObject* aim = t.aim.get()) {
            const engine::Vec3 p = aim->transform().position();
            t.velocity = t.velocity * 0.7f + (p - t.lastPosition) * (0.3f / dt);
            t.lastPosition = p;
        }
}

bool AutoplayBot::shotDone() {
    if (m_phase == Phase::Firing) {
        // One frame down is one press; the rifle either fired or refused.
        press(&game::weapon::CNcontrol::fire_Button, m_fireHeld, false);
        if (const game::weapon::Gun* fired = rifleInHand(); fired && fired->timefire != m_fireTime) ++shots;
        m_phase = Phase::Recovering;
        m_phaseTime = 0.0f;
        return false;
    }
    if (m_phase == Phase::Recovering) {
        // The bolt is worked and bullet time has handed the view back.
        if (m_phaseTime < kRecoverAtLeast || !ready()) return false;
        m_phase = Phase::Looking;
        m_nextScan = 0.0f;
        m_onTargetFor = 0.0f;
        m_settleNeeded = m_profile.resettle;
        drawAimError();
    }
    return true;
}

void AutoplayBot::pickTarget(float dt) {
    m_nextScan -= dt;
    const bool current = m_current >= 0 && m_current < static_cast<int>(m_targets.size());
    if (m_nextScan > 0.0f && current && m_targets[static_cast<std::size_t>(m_current)].aim) return;
    const engine::SceneObject* was = current ? m_targets[static_cast<std::size_t>(m_current)].root.get() : nullptr;
    gatherTargets();
    m_nextScan = kScanEvery;
    m_current = chooseTarget();
    const bool same = m_current >= 0 && m_targets[static_cast<std::size_t>(m_current)].root.get() == was;
    if (!same) {
        m_phaseTime = 0.0f;
        takeNewTarget();
    }
}

void AutoplayBot::lowerRifle(const game::weapon::Gun& gun) {
    press(&game::weapon::CNcontrol::focus_Button, m_breathHeld, false);
    press(&game::weapon::CNcontrol::open_zoom_Button, m_scopeHeld, gun.Zooming && !m_scopeHeld);
}

void AutoplayBot::search(const game::weapon::Gun& gun, float dt) {
    press(&game::weapon::CNcontrol::focus_Button, m_breathHeld, false);
    m_unseenFor += dt;
    if (gun.Zooming)
        press(&game::weapon::CNcontrol::open_zoom_Button, m_scopeHeld, !m_scopeHeld);
    else
        press(&game::weapon::CNcontrol::open_zoom_Button, m_scopeHeld, false);
    if (m_unseenFor < kLookAroundAfter) {
        steer(m_camera->transform().forward());
        return;
    }
    // A few steps aside often open a line past the cover: go where most targets show.
    if (const std::optional<engine::Vec3> spot = lookout()) {
        steer(m_camera->transform().forward());
        walkTowards(*spot, false);
        return;
    }
    if (m_unseenFor < kWalkAfter) {
        stopWalking();
        steer(m_camera->transform().forward());
        return;
    }
    closeIn();
}

void AutoplayBot::closeIn() {
    // Nothing in sight: walk towards the nearest soldier shooting at the player, else the
    // nearest target, until one comes into view.
    const engine::Vec3 at = m_look->object().transform().position();
    const Target* nearest = nullptr;
    float best = 0.0f;
    for (const Target& t : m_targets) {
        if (!t.aim) continue;
        const float d = (t.aim->transform().position() - at).length() + (engaged(*t.root) ? 0.0f : 1e4f);
        if (!nearest || d < best) {
            nearest = &t;
            best = d;
        }
    }
    if (nearest)
        walkTowards(nearest->aim->transform().position(), true);
    else
        stopWalking();
}

void AutoplayBot::engage(game::weapon::Gun& gun, const game::mission::GameScript& gs, float dt) {
    Target& target = m_targets[static_cast<std::size_t>(m_current)];
    engine::Vec3 point;
    if (!aimPoint(target, point)) {
        m_current = -1;
        return;
    }
    if (m_reactLeft > 0.0f) {
        // Still taking in what he saw: the view stays where it is.
        m_reactLeft -= dt;
        steer(m_camera->transform().forward());
        return;
    }
    point = point + slip(point);
    const float error = aim(gun, point);
    // A turn spoils the sight picture; it takes the profile's settling time to rebuild.
    if (gun.Zooming && error < kScopeBelow) {
        m_onTargetFor += dt;
    } else {
        m_onTargetFor = 0.0f;
        m_settleNeeded = m_profile.settle;
    }
    if (m_phaseTime > kGiveUpAfter) {
        giveUp();
        return;
    }
    // Judged every frame on the target, settled or not: the wait for a clear line runs meanwhile.
    const bool hold = holdFire(target, gs, dt);
    if (onTarget(gun, target, point, error) && !hold) pullTrigger(gun);
}

float AutoplayBot::aim(const game::weapon::Gun& gun, engine::Vec3 point) {
    const engine::Vec3 eye = m_camera->transform().position();
    // The rifle adds its offset to the forward vector in world axes; aim so that the sum points
    // where the bullet must go.
    engine::Vec3 wanted = (point - eye).normalized();
    wanted = (wanted - engine::Vec3{gun.Offset.x, gun.Offset.y, 0} * kAimUnit).normalized();
    const float error = steer(wanted);
    if (gun.Zooming && error > kUnscopeAbove)
        press(&game::weapon::CNcontrol::open_zoom_Button, m_scopeHeld, !m_scopeHeld);
    else if (!gun.Zooming && error < kScopeBelow)
        press(&game::weapon::CNcontrol::open_zoom_Button, m_scopeHeld, !m_scopeHeld);
    else
        press(&game::weapon::CNcontrol::open_zoom_Button, m_scopeHeld, false);
    press(&game::weapon::CNcontrol::focus_Button, m_breathHeld, gun.Zooming && error < 1.0f);
    return error;
}

void AutoplayBot::giveUp() {
    // Hidden behind something the sight line misses, or moving too much: try another.
    m_nextScan = 0.0f;
    m_phaseTime = 0.0f;
    std::rotate(m_targets.begin(), m_targets.begin() + m_current + 1, m_targets.end());
    m_current = -1;
}

bool AutoplayBot::onTarget(const game::weapon::Gun& gun, const Target& target, engine::Vec3 point, float error) const {
    const float distance = (point - m_camera->transform().position()).length();
    const float radius = target.barrel ? 0.25f : target.aim.get() == target.root.get() ? 0.8f : 0.1f;
    const float tolerance = std::atan2(radius * 0.5f, distance) * kDegrees;
    const game::weapon::FPSController& look = *m_look;
    const bool settled = std::fabs(look.rotationXtemp - look.rotationX) < tolerance &&
                         std::fabs(look.rotationYtemp - look.rotationY) < tolerance &&
                         std::fabs(look.stunY) < tolerance;
    return gun.Zooming && error < tolerance && settled && target.seen && m_onTargetFor >= m_settleNeeded;
}

bool AutoplayBot::holdFire(const Target& target, const game::mission::GameScript& gs, float dt) {
    // A shot that would alert others waits a moment for the patrols to open the line, while the
    // clock allows and nobody is shooting at the player.
    if (m_alerting <= 0 || engaged(*target.root) || m_heldFor >= kHoldAtMost) return false;
    const int left = game::core::missionKind(gs.level) == game::core::MissionKind::Squad ? gs.killTotalEnemy : 1;
    if (gs.gameTime <= kSecondsPerShot * static_cast<float>(left) + kHoldAtMost) return false;
    m_heldFor += dt;
    m_nextScan = std::min(m_nextScan, kRescanWhileHolding);
    return true;
}

void AutoplayBot::pullTrigger(const game::weapon::Gun& gun) {
    m_heldFor = 0.0f;
    press(&game::weapon::CNcontrol::fire_Button, m_fireHeld, true);
    m_fireTime = gun.timefire;
    m_phase = Phase::Firing;
    m_phaseTime = 0.0f;
}

void AutoplayBot::takeNewTarget() {
    m_reactLeft = m_profile.reaction;
    m_onTargetFor = 0.0f;
    m_settleNeeded = m_profile.settle;
    drawAimError();
}

void AutoplayBot::drawAimError() {
    if (m_profile.aimError > 0.0f) {
        m_slipRight = gaussian() * m_profile.aimError;
        m_slipUp = gaussian() * m_profile.aimError;
    }
    if (m_profile.leadError > 0.0f) m_lead = m_random.range(1.0f - m_profile.leadError, 1.0f + m_profile.leadError);
}

float AutoplayBot::gaussian() {
    const float u = std::max(m_random.value(), 1e-6f);
    const float v = m_random.value();
    return std::clamp(std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v), -3.0f, 3.0f);
}

engine::Vec3 AutoplayBot::slip(engine::Vec3 point) const {
    if (m_slipRight == 0.0f && m_slipUp == 0.0f) return {};
    const engine::Vec3 eye = m_camera->transform().position();
    const engine::Vec3 line = point - eye;
    const float distance = line.length();
    if (distance < 1e-3f) return {};
    const engine::Vec3 ahead = line * (1.0f / distance);
    engine::Vec3 right = engine::cross(engine::Vec3::up(), ahead);
    right = right.length() > 1e-3f ? right.normalized() : engine::Vec3{1, 0, 0};
    const engine::Vec3 up = engine::cross(ahead, right);
    return right * (distance * std::tan(m_slipRight / kDegrees)) + up * (distance * std::tan(m_slipUp / kDegrees));
}

engine::Vec3 AutoplayBot::aimedPart(const Target& target, engine::Vec3 eye) const {
    const engine::Vec3 head = sightPoint(target);
    const engine::SceneObject* root = target.root.get();
    if (m_profile.aimError <= 0.0f || !root || target.aim.get() == root) return head;
    const float spread = (head - eye).length() * std::tan(m_profile.aimError / kDegrees);
    if (spread <= kHeadRadius) return head;
    return root->transform().position() + engine::Vec3{0, kChestHeight, 0};
}

} // namespace app
