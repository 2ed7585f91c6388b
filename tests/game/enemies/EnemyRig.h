#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Quat.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/enemies/soldier/Enemy.h"
#include "game/mission/MissionComponents.h"
#include "game/mission/playerDamageControl.h"
#include "tests/game/enemies/RigObjects.h"
#include "tests/support/Headless.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace enemy_test {

using game::enemies::soldier::Enemy;

/// A soldier's pose clips: lengths in seconds at playback speed 1, and the firing clip's speed
/// (the phase timing reads a clip's duration as length x speed).
struct PoseClips {
    float run = 0.8f;
    float idle = 2.0f;
    float fire = 0.4f;
    float fireSpeed = 1.0f;
    float aim = 1.0f;
    float gunOn = 0.5f;
    float gunOff = 0.5f;
};

/// What a placed soldier carries, as the level data gives it. Waypoints are made as objects
/// named "Waypoint" at the given points.
struct SoldierSetup {
    std::string name = "Soldier1";
    /// Where his feet stand, metres.
    engine::Vec3 feet{};
    /// Heading in degrees about the vertical.
    float yaw = 0.0f;
    int difficulty = 1;
    float speed = 2.5f;
    /// Radius of the detection volume, metres.
    float detectionRadius = 6.0f;
    std::vector<engine::Vec3> waypoints{};
    PoseClips clips{};
    bool controller = true;
    bool detection = true;
    bool shell = true;
    bool shellSpawn = true;
    bool muzzle = true;
};

/// One built soldier and his parts.
struct Soldier {
    engine::SceneObject* root = nullptr;
    Enemy* enemy = nullptr;
    engine::CharacterController* controller = nullptr; // null without one
    engine::AnimationPlayer* poses = nullptr;
    game::enemies::soldier::DamageManager* damage = nullptr;
    /// Optional parts (null when the setup leaves them out).
    engine::SphereCollider* detection = nullptr;
    engine::SceneObject* muzzle = nullptr;
    engine::SceneObject* shellSpawn = nullptr;
    std::vector<engine::SceneObject*> waypoints;

    engine::Vec3 position() const { return root->transform().position(); }
    engine::Vec3 forward() const { return root->transform().forward(); }
};

struct RigOptions {
    /// The player root: named "Player", tagged "Player", with a capsule and his health.
    bool player = true;
    /// Where the player's feet stand at the start, metres; far from any soldier by default.
    engine::Vec3 playerFeet{0.0f, 0.0f, -60.0f};
    /// Sound mixed into a loopback device (the gunshot is heard).
    bool audio = true;
    std::uint64_t seed = 1;
};

/// A headless mission ground for soldiers: a physics world, a flat ground box whose top is at
/// y = 0, the player, the spent-case template "Shell" (a small box with a rigid body) and a
/// short gunshot clip. Soldiers are built in code the way the level data builds them: root
/// tagged "Enemy" on layer 2 carrying a CharacterController first, the detection trigger, the
/// AnimationPlayer with the six pose clips, the soldier DamageManager and Enemy; under it the
/// inactive "Muzzle" flash and the "ShellSpawn" port. Frames and physics steps are 0.02 s,
/// one step a frame: one second is fifty frames.
class EnemyRig {
public:
    static constexpr float kFrame = 0.02f;
    static constexpr int kFramesPerSecond = 50;
    static constexpr int kSoldierLayer = 2;
    static constexpr int kPlayerLayer = 8;

    explicit EnemyRig(RigOptions options = {}) : h(headless(options.seed)) {
        game::enemies::registerComponents(engine::Registry::global());
        game::mission::registerComponents(engine::Registry::global());
        world = &h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        if (options.audio) {
            engine::AudioOptions audio;
            audio.device = engine::AudioDeviceChoice::Loopback;
            h.runtime().addSystem(std::make_unique<engine::AudioSystem>(audio));
        }
        // A tenth of a second of a falling tone is enough of a gunshot to be heard.
        std::vector<std::int16_t> samples(800);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>((i % 16 < 8 ? 6000 : -6000) * (800 - static_cast<int>(i)) / 800);
        shot = std::make_shared<engine::AudioClip>("shot", 8000, 1, std::move(samples));

        h.load([&](engine::Scene& s) {
            engine::SceneObject& ground = s.createObject("Ground");
            ground.setTag("scene");
            ground.transform().setPosition({0.0f, -0.5f, 0.0f});
            ground.addComponent<engine::BoxCollider>()->size = {400.0f, 1.0f, 400.0f};

            engine::SceneObject& shell = s.createTemplate("Shell");
            shell.addComponent<engine::BoxCollider>()->size = {0.02f, 0.02f, 0.06f};
            shell.addComponent<engine::Rigidbody>()->mass = 0.01f;

            if (options.player) {
                engine::SceneObject& p = s.createObject("Player");
                p.setTag("Player");
                p.setLayer(kPlayerLayer);
                p.transform().setPosition(options.playerFeet);
                auto* capsule = p.addComponent<engine::CharacterController>();
                capsule->center = {0.0f, 0.9f, 0.0f};
                capsule->radius = 0.4f;
                capsule->height = 1.8f;
                p.addComponent<game::mission::playerDamageControl>();
            }
        });
        shellTemplate = h.scene().templates().front();
        if (options.player) {
            player = h.scene().findByName("Player");
            health = player->getComponent<game::mission::playerDamageControl>();
        }
    }

    /// A soldier as the level data places him; he starts (first update) with the next frame.
    Soldier soldier(const SoldierSetup& setup = {}) {
        engine::Scene& s = h.scene();
        Soldier out;
        for (engine::Vec3 w : setup.waypoints) {
            engine::SceneObject& point = s.createObject("Waypoint");
            point.transform().setPosition(w);
            out.waypoints.push_back(&point);
        }
        engine::SceneObject& root = s.createObject(setup.name);
        // Built inactive and switched on whole, as a scene file's objects are.
        root.setActive(false);
        root.setTag("Enemy");
        root.setLayer(kSoldierLayer);
        root.transform().setPosition(setup.feet);
        root.transform().setRotation(engine::Quat::fromEuler(0.0f, setup.yaw, 0.0f));
        out.root = &root;
        if (setup.controller) {
            out.controller = root.addComponent<engine::CharacterController>();
            out.controller->center = {0.0f, 0.9f, 0.0f};
            out.controller->radius = 0.35f;
            out.controller->height = 1.8f;
        }
        if (setup.detection) {
            out.detection = root.addComponent<engine::SphereCollider>();
            out.detection->isTrigger = true;
            out.detection->radius = setup.detectionRadius;
            out.detection->center = {0.0f, 1.0f, 0.0f};
        }
        out.poses = root.addComponent<engine::AnimationPlayer>();
        const PoseClips& c = setup.clips;
        out.poses->addClip({"Run", c.run, 1.0f, engine::WrapMode::Loop, 0, {}});
        out.poses->addClip({"Idle", c.idle, 1.0f, engine::WrapMode::Loop, 0, {}});
        out.poses->addClip({"FireGun", c.fire, c.fireSpeed, engine::WrapMode::Once, 0, {}});
        out.poses->addClip({"AimStraight", c.aim, 1.0f, engine::WrapMode::Loop, 0, {}});
        out.poses->addClip({"GunOn", c.gunOn, 1.0f, engine::WrapMode::Once, 0, {}});
        out.poses->addClip({"GunOff", c.gunOff, 1.0f, engine::WrapMode::Once, 0, {}});
        out.poses->setDefaultClip("Idle");
        out.damage = root.addComponent<game::enemies::soldier::DamageManager>();
        out.damage->deadbody.resize(3);
        out.enemy = root.addComponent<Enemy>();
        Enemy& e = *out.enemy;
        e.diffuclty = setup.difficulty;
        e.Speed = setup.speed;
        e.fireSound = shot;
        for (engine::SceneObject* w : out.waypoints) e.targetPositionList.emplace_back(&w->transform());
        if (setup.shell) e.Shell = shellTemplate;
        if (setup.muzzle) {
            engine::SceneObject& flash = s.createObject("Muzzle", &root);
            flash.transform().setLocalPosition({-0.07f, 1.2f, 0.8f});
            flash.setActive(false);
            e.muzzle = &flash;
            out.muzzle = &flash;
        }
        if (setup.shellSpawn) {
            engine::SceneObject& port = s.createObject("ShellSpawn", &root);
            port.transform().setLocalPosition({0.1f, 1.25f, 0.3f});
            e.ShellSpawn = &port.transform();
            out.shellSpawn = &port;
        }
        root.setActive(true);
        return out;
    }

    /// Moves the player's feet to `feet` at once (the physics takes it up at the next step).
    void placePlayer(engine::Vec3 feet) { player->transform().setPosition(feet); }

    void frames(int n = 1) { h.frames(n); }
    void seconds(float s) { h.frames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }
    double gameTime() { return h.runtime().clock().frameGameTime(); }
    int playerHP() const { return health->playerHP; }

    /// Live objects named `name` (copies of a template are named after it with "(Clone)").
    std::vector<engine::SceneObject*> objectsNamed(const std::string& name) {
        return test::liveObjectsNamed(h.scene(), name);
    }

    test::Headless h;
    engine::PhysicsWorld* world = nullptr;
    engine::SceneObject* player = nullptr;
    game::mission::playerDamageControl* health = nullptr;
    engine::SceneObject* shellTemplate = nullptr;
    engine::AudioClipRef shot;

private:
    static test::HeadlessOptions headless(std::uint64_t seed) {
        test::HeadlessOptions o;
        o.frameTime = kFrame;
        o.physicsStep = kFrame;
        o.seed = seed;
        return o;
    }
};

} // namespace enemy_test
