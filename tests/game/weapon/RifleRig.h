#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "game/mission/GameScript.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/FPSInputController.h"
#include "game/weapon/Gun.h"
#include "tests/support/Headless.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rifle_test {

/// Frames and physics steps of 1/16 s: every game time and fire-rate sum in these tests is
/// exact in floats, so "exactly FireRate later" really is equal.
inline test::HeadlessOptions sixteenthFrames() {
    test::HeadlessOptions options;
    options.frameTime = 0.0625f;
    options.physicsStep = 0.0625f;
    return options;
}

inline engine::AnimationClip clip(const char* name, float length, engine::WrapMode wrap = engine::WrapMode::Once) {
    engine::AnimationClip c;
    c.name = name;
    c.length = length;
    c.wrap = wrap;
    return c;
}

struct RigOptions {
    /// The look controller on the player root.
    bool look = true;
    /// The rifle's animation player with its four clips.
    bool animations = true;
    /// Seconds of the bolt and reload clips.
    float boltLength = 1.0f;
    float reloadLength = 1.0f;
    /// A physics world, so spent cases fly.
    bool physics = false;
    /// Sound mixed into the loopback device, so one-shots are counted.
    bool audio = false;
    /// The object "Game" with a mission controller.
    bool game = false;
    /// Runs inside the scene build, after the rig is made.
    std::function<void(engine::Scene&)> extra;
};

/// The player rig as the rifle sees it: the root tagged "Player" with the look controller and
/// the input flags (the flags' own updates switched off, so only the rifle touches them), the
/// main camera under it, the rifle under the camera with its clips, audio source, case spawn
/// point, bullet and case templates, and the HUD canvas with its four panels. The UI system
/// runs so the crosshair can be read back.
class RifleRig {
public:
    explicit RifleRig(RigOptions options = {}) : h(sixteenthFrames()) {
        ui = &h.runtime().addSystem(std::make_unique<engine::ui::UiSystem>());
        if (options.physics) h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        if (options.audio) {
            engine::AudioOptions audio;
            audio.device = engine::AudioDeviceChoice::Loopback;
            h.runtime().addSystem(std::make_unique<engine::AudioSystem>(audio));
        }
        h.load([&](engine::Scene& s) {
            if (options.game) addController(s);
            engine::SceneObject& root = s.createObject("Player");
            root.setTag("Player");
            if (options.look) root.addComponent<game::weapon::FPSController>();
            root.addComponent<game::weapon::FPSInputController>()->setEnabled(false);

            engine::SceneObject& eye = s.createObject("Main Camera", &root);
            eye.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
            eye.addComponent<engine::Camera>();

            engine::SceneObject& hud = s.createObject("Canvas");
            for (int i = 0; i < 4; ++i) s.createObject("Panel" + std::to_string(i), &hud);

            engine::SceneObject& bullet = s.createTemplate("Bullet");
            bullet.setTag("Bullet");
            engine::SceneObject& shell = s.createTemplate("Shell");
            shell.addComponent<engine::BoxCollider>()->size = {0.01f, 0.01f, 0.05f};
            shell.addComponent<engine::Rigidbody>()->mass = 0.01f;

            engine::SceneObject& model = s.createObject("M24_Gun", &eye);
            model.transform().setLocalPosition(kRest);
            if (options.animations) {
                auto* clips = model.addComponent<engine::AnimationPlayer>();
                clips->addClip(clip("Idle", 1.0f, engine::WrapMode::Loop));
                clips->addClip(clip("Shoot", 0.25f));
                clips->addClip(clip("Bolt", options.boltLength));
                clips->addClip(clip("Reload", options.reloadLength));
                clips->setDefaultClip("Idle");
            }
            model.addComponent<engine::AudioSource>()->playOnAwake = false;
            engine::SceneObject& spawn = s.createObject("ShellSpawn", &model);
            // Turned a quarter right: the case is thrown towards -Z of the rifle's frame.
            spawn.transform().setLocalPosition({0.03f, 0.05f, 0.1f});
            spawn.transform().setLocalRotation(engine::Quat::fromEuler(0.0f, 90.0f, 0.0f));

            auto* g = model.addComponent<game::weapon::Gun>();
            g->NormalCamera = eye.getComponent<engine::Camera>();
            g->canvas = &hud.transform();
            g->Bullets = &bullet;
            g->Shell = &shell;
            g->ShellSpawn = &spawn.transform();
            if (options.extra) options.extra(s);
        });
        player = h.scene().findByName("Player");
        camera = player->getComponentInChildren<engine::Camera>();
        rifle = h.scene().findByName("M24_Gun");
        gun = rifle->getComponent<game::weapon::Gun>();
        anim = rifle->getComponent<engine::AnimationPlayer>();
        look = player->getComponent<game::weapon::FPSController>();
        flags = player->getComponent<game::weapon::FPSInputController>();
        canvas = h.scene().findByName("Canvas");
    }


    /// The object "Game" with a mission controller on level 1 and the level root it needs.
    static game::mission::GameScript& addController(engine::Scene& s) {
        engine::SceneObject& levels = s.createObject("Levels");
        engine::SceneObject& first = s.createObject("Level 1", &levels);
        first.setActive(false);
        s.createObject("StartPoint", &first);
        auto* controller = s.createObject("Game").addComponent<game::mission::GameScript>();
        controller->levelTransform = &levels.transform();
        return *controller;
    }

    void frames(int n = 1) { h.frames(n); }
    /// Copies of a template now in the scene, by the template's name.
    int copies(const std::string& name) const {
        int n = 0;
        for (const engine::SceneObject* o : h.runtime().scene().allObjects())
            n += o->name() == name + "(Clone)" && !o->isDestroyed();
        return n;
    }
    std::vector<engine::SceneObject*> copiesOf(const std::string& name) const {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* o : h.runtime().scene().allObjects())
            if (o->name() == name + "(Clone)" && !o->isDestroyed()) out.push_back(o);
        return out;
    }
    bool panelShown(int i) const { return canvas->child(i)->activeSelf(); }
    float gameTime() const { return static_cast<float>(h.runtime().clock().gameTime()); }

    /// The rifle's rest pose under the camera.
    static constexpr engine::Vec3 kRest{0.2f, -0.15f, 0.4f};

    mutable test::Headless h;
    engine::ui::UiSystem* ui = nullptr;
    engine::SceneObject* player = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* rifle = nullptr;
    game::weapon::Gun* gun = nullptr;
    engine::AnimationPlayer* anim = nullptr;
    game::weapon::FPSController* look = nullptr;
    game::weapon::FPSInputController* flags = nullptr;
    engine::SceneObject* canvas = nullptr;
};

} // namespace rifle_test
