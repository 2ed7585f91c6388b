#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/RifleFields.h"
#include "game/core/SettingsKeys.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/soldier/AdamGunPosition.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/enemies/soldier/EnemyAI.h"
#include "game/mission/GameScript.h"
#include "game/mission/MissionComponents.h"
#include "game/mission/playerDamageControl.h"
#include "tests/support/Headless.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace alert_test {

using game::enemies::soldier::AdamGunPosition;
using game::enemies::soldier::Enemy;
using game::enemies::soldier::EnemyAI;

/// Stands in for the player's rifle: the alert only touches its crosshair pictures.
class StandInRifle : public game::core::RifleFields {};

/// Layers as the mission scene sets them up: the bullet's body touches only the alert sensors,
/// soldiers' roots touch neither one another nor the bullet.
inline constexpr int kSoldierRootLayer = 2;
inline constexpr int kBulletLayer = 12;
inline constexpr int kSensorLayer = 14;
/// The player's bullet, metres per second: 16 m a physics step.
inline constexpr float kBulletSpeed = 800.0f;
inline constexpr float kSensorRadius = 4.0f;

struct SensorOptions {
    /// The sensor's sphere is a trigger (a bullet passes through) or solid (a bullet strikes it).
    bool trigger = true;
    /// No sensor at all: the soldier only has his own detection volume.
    bool present = true;
};

struct SoldierOptions {
    int difficulty = 4;
    /// Patrol choice kept for the whole test: the next decision is put off far beyond it.
    int state = 1;
    SensorOptions sensor{};
    /// The leader's two rifles, the ready one with its clips, and AdamGunPosition.
    bool leader = false;
    /// Built as a template (the spawner copies it) instead of placed in the scene.
    bool asTemplate = false;
};

/// One soldier built the way the level data builds it: root (tag "Enemy", layer 2) with a
/// capsule controller, a detection volume, the pose clips, his damage and Enemy; children muzzle
/// flash (inactive), case port and the alert sensor (layer 14) watching him.
struct Soldier {
    engine::SceneObject* root = nullptr;
    Enemy* enemy = nullptr;
    EnemyAI* sensor = nullptr;
    engine::AnimationPlayer* poses = nullptr;
    // The leader's rifles.
    AdamGunPosition* rifle = nullptr;
    engine::SceneObject* ready = nullptr;
    engine::SceneObject* slung = nullptr;
    engine::AnimationPlayer* readyAnim = nullptr;
};

struct MissionOptions {
    /// The object "Game" with a real mission controller (squad mission, level 3).
    bool controller = true;
    /// The object "M24_Gun" with the player's rifle fields.
    bool rifle = true;
};

/// A flat piece of ground, the player far away on it (tag "Player", with his health), the
/// mission controller and the player's rifle, in a real physics world. Frames and physics steps
/// are 0.02 s, one step a frame.
class AlertRig {
public:
    static constexpr float kFrame = 0.02f;
    /// Frames a near miss needs to fly the 60 m to the sensor it passes.
    static constexpr int kFlightFrames = 6;

    explicit AlertRig(MissionOptions options = {}) : h(fiftieths()) {
        game::enemies::registerComponents(engine::Registry::global());
        game::mission::registerComponents(engine::Registry::global());
        world = &h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        h.settings().setInt(game::core::kLevel, 3);
        h.load([&](engine::Scene& s) {
            engine::SceneObject& ground = s.createObject("Ground");
            ground.transform().setPosition({0, -0.5f, 0});
            ground.addComponent<engine::BoxCollider>()->size = {400, 1, 400};
            if (options.controller) {
                engine::SceneObject& levels = s.createObject("Levels");
                for (int i = 1; i <= 3; ++i) s.createObject("Level " + std::to_string(i), &levels).setActive(false);
                s.createObject("Game").addComponent<game::mission::GameScript>()->levelTransform = &levels.transform();
            }
            if (options.rifle) {
                auto* gun = s.createObject("M24_Gun").addComponent<StandInRifle>();
                gun->CrosshairImg = crosshair;
                gun->CrosshairImg2 = crosshair2;
                gun->CrosshairZoom = scope;
            }
            // Far outside every detection volume: only a near miss can alert a soldier.
            engine::SceneObject& player = s.createObject("Player");
            player.setTag("Player");
            player.transform().setPosition({0, 0, -150});
            health = player.addComponent<game::mission::playerDamageControl>();
            for (const char* name : {"BodyA", "BodyB", "BodyC"}) bodies.emplace_back(&s.createTemplate(name));
        });
        for (int layer = 0; layer < engine::kLayerCount; ++layer) {
            world->setLayerCollision(kBulletLayer, layer, layer == kSensorLayer);
            world->setLayerCollision(kSensorLayer, layer, layer == kBulletLayer);
        }
        world->setLayerCollision(kSoldierRootLayer, kSoldierRootLayer, false);
        if (engine::SceneObject* game = h.scene().findByName("Game"))
            controller = game->getComponent<game::mission::GameScript>();
        if (engine::SceneObject* gun = h.scene().findByName("M24_Gun")) rifle = gun->getComponent<StandInRifle>();
    }

    static test::HeadlessOptions fiftieths() {
        test::HeadlessOptions o;
        o.frameTime = kFrame;
        o.physicsStep = kFrame;
        return o;
    }

    /// A soldier standing at `feet`; he starts in the next frame.
    Soldier soldier(const std::string& name, engine::Vec3 feet, SoldierOptions options = {}) {
        engine::Scene& s = h.scene();
        Soldier out;
        out.root = options.asTemplate ? &s.createTemplate(name) : &s.createObject(name);
        engine::SceneObject& root = *out.root;
        root.setActive(false);
        root.setTag("Enemy");
        root.setLayer(kSoldierRootLayer);
        root.transform().setPosition(feet);
        auto* mover = root.addComponent<engine::CharacterController>();
        mover->center = {0, 0.9f, 0};
        mover->radius = 0.35f;
        mover->height = 1.8f;
        auto* volume = root.addComponent<engine::SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 16.0f + 3.0f * static_cast<float>(options.difficulty);
        volume->center = {0, 1, 0};
        out.poses = root.addComponent<engine::AnimationPlayer>();
        for (const auto& [clip, length, wrap] : {std::tuple{"Run", 0.8f, engine::WrapMode::Loop},
                                                 {"Idle", 2.0f, engine::WrapMode::Loop},
                                                 {"FireGun", 0.4f, engine::WrapMode::Once},
                                                 {"AimStraight", 1.0f, engine::WrapMode::Loop},
                                                 {"GunOn", 0.5f, engine::WrapMode::Once},
                                                 {"GunOff", 0.5f, engine::WrapMode::Once}})
            out.poses->addClip({.name = clip, .length = length, .wrap = wrap, .events = {}});
        out.poses->defaultClip = "Idle";
        auto* damage = root.addComponent<game::enemies::soldier::DamageManager>();
        damage->deadbody = bodies;
        out.enemy = root.addComponent<Enemy>();
        out.enemy->diffuclty = options.difficulty;
        out.enemy->Speed = 2.5f;
        out.enemy->state = options.state;
        out.enemy->timethink = 1000000;
        // His post, outside his own tree: copies of a template share it, as the spawner's do.
        engine::SceneObject& post = s.createObject("Post " + name);
        post.transform().setPosition(feet);
        out.enemy->targetPositionList = {&post.transform()};
        engine::SceneObject& muzzle = child(root, "Muzzle", options.asTemplate);
        muzzle.transform().setLocalPosition({-0.07f, 1.2f, 0.8f});
        muzzle.setActive(false);
        out.enemy->muzzle = &muzzle;
        engine::SceneObject& port = child(root, "ShellSpawn", options.asTemplate);
        port.transform().setLocalPosition({0.1f, 1.25f, 0.3f});
        out.enemy->ShellSpawn = &port.transform();
        if (options.sensor.present) {
            engine::SceneObject& sensor = child(root, "AlertSensor", options.asTemplate);
            sensor.setLayer(kSensorLayer);
            auto* sphere = sensor.addComponent<engine::SphereCollider>();
            sphere->isTrigger = options.sensor.trigger;
            sphere->radius = kSensorRadius;
            sphere->center = {0, 1, 0};
            out.sensor = sensor.addComponent<EnemyAI>();
            out.sensor->player = &root;
        }
        if (options.leader) leaderRifles(out, options.asTemplate);
        root.setActive(true);
        return out;
    }

    /// A bullet as the rifle fires it: tag "Bullet", a small solid sphere on a rigid body,
    /// flying straight from `from` through `through` at 800 m/s. It is removed after 0.5 s.
    engine::SceneObject& bullet(engine::Vec3 from, engine::Vec3 through, const std::string& tag = "Bullet") {
        engine::SceneObject& b = h.scene().createObject("Bullet(Clone)");
        b.setActive(false);
        b.setTag(tag);
        b.setLayer(kBulletLayer);
        b.transform().setPosition(from);
        b.addComponent<engine::SphereCollider>()->radius = 0.05f;
        auto* body = b.addComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->setVelocity((through - from).normalized() * kBulletSpeed);
        b.setActive(true);
        h.scene().destroy(b, 0.5f);
        return b;
    }

    /// A shot from the player's side of the field that passes `offset` from the soldier's
    /// sensor centre, sideways, on its way past him; it gets there within kFlightFrames.
    engine::SceneObject& nearMiss(const Soldier& s, float offset = 2.0f, const std::string& tag = "Bullet") {
        const engine::Vec3 centre = s.root->transform().position() + engine::Vec3{0, 1, 0};
        return bullet(centre + engine::Vec3{offset, 0, -60}, centre + engine::Vec3{offset, 0, 0}, tag);
    }

    void frames(int n = 1) { h.frames(n); }
    void seconds(float s) { h.frames(static_cast<int>(s / kFrame + 0.5f)); }

    test::Headless h;
    engine::PhysicsWorld* world = nullptr;
    game::mission::GameScript* controller = nullptr;
    StandInRifle* rifle = nullptr;
    game::mission::playerDamageControl* health = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> bodies;
    std::shared_ptr<engine::Texture> crosshair = std::make_shared<engine::Texture>("crosshair", 8, 8);
    std::shared_ptr<engine::Texture> crosshair2 = std::make_shared<engine::Texture>("crosshair2", 8, 8);
    std::shared_ptr<engine::Texture> scope = std::make_shared<engine::Texture>("scope", 8, 8);

private:
    engine::SceneObject& child(engine::SceneObject& parent, const std::string& name, bool asTemplate) {
        return asTemplate ? h.scene().createTemplate(name, &parent) : h.scene().createObject(name, &parent);
    }

    void leaderRifles(Soldier& out, bool asTemplate) {
        out.ready = &child(*out.root, "AdamSniper", asTemplate);
        out.readyAnim = out.ready->addComponent<engine::AnimationPlayer>();
        out.readyAnim->playAutomatically = false;
        for (const auto& [clip, length, wrap] : {std::tuple{"walking", 0.8f, engine::WrapMode::Once},
                                                 {"downToAim", 0.5f, engine::WrapMode::Once},
                                                 {"shotingIdle", 1.0f, engine::WrapMode::Loop},
                                                 {"shoting", 0.4f, engine::WrapMode::Once},
                                                 {"aimToDown", 0.5f, engine::WrapMode::Once}})
            out.readyAnim->addClip({.name = clip, .length = length, .wrap = wrap, .events = {}});
        out.slung = &child(*out.root, "AdamIdleSniper", asTemplate);
        out.slung->setActive(false);
        out.rifle = out.root->addComponent<AdamGunPosition>();
        out.rifle->adamSniper = out.ready;
        out.rifle->adamSniperAnim = out.readyAnim;
        out.rifle->adamIdleSniper = out.slung;
    }
};

} // namespace alert_test
