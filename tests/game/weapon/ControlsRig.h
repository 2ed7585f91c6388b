#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/InputAxes.h"
#include "game/weapon/CNcontrol.h"
#include "game/weapon/CharacterMotor.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/FPSInputController.h"
#include "game/weapon/Gun.h"
#include "game/weapon/GunHanddle.h"
#include "tests/support/Headless.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace controls_test {

/// Run after the rig is built, before anything starts; objects are not active yet, so find
/// them from the player root.
using RigExtra = std::function<void(engine::Scene&, engine::SceneObject& player)>;

/// Cartridges each rifle fires before its bolt must be worked.
inline constexpr int kRigAmmoIn = 5;

/// The player rig as the mission scene has it: the player root with the mover, the look, the
/// weapon holder and the input flags; the main camera under it; the rifles under the camera,
/// each with its four animations and an audio source; the HUD canvas with the rifle's four
/// panels; the on-screen control handlers on a HUD object. Input, UI and screen systems run.
class ControlsRig {
public:
    explicit ControlsRig(int rifleCount = 1, RigExtra extra = {}) {
        input = &h.runtime().addSystem(std::make_unique<engine::Input>());
        input->setMapping(game::core::desktopInputMapping());
        ui = &h.runtime().addSystem(std::make_unique<engine::ui::UiSystem>());
        screen = &h.runtime().addSystem(std::make_unique<engine::platform::Screen>());
        h.load([&](engine::Scene& s) {
            engine::SceneObject& root = s.createObject("Player");
            root.setTag("Player");
            root.addComponent<game::weapon::CharacterMotor>();
            root.addComponent<game::weapon::FPSController>();
            root.addComponent<game::weapon::GunHanddle>()->FPScamera =
                s.createObject("Main Camera", &root).addComponent<engine::Camera>();
            root.addComponent<game::weapon::FPSInputController>();
            engine::SceneObject& eye = *root.findChild("Main Camera");

            engine::SceneObject& canvas = s.createObject("Canvas");
            for (int i = 0; i < 4; ++i) s.createObject("Panel" + std::to_string(i), &canvas);

            for (int i = 0; i < rifleCount; ++i) {
                engine::SceneObject& o = s.createObject("Rifle" + std::to_string(i), &eye);
                auto* anim = o.addComponent<engine::AnimationPlayer>();
                for (const char* name : {"Idle", "Shoot", "Reload", "Bolt"}) {
                    engine::AnimationClip clip;
                    clip.name = name;
                    clip.length = 0.5f;
                    anim->addClip(clip);
                }
                anim->setDefaultClip("Idle");
                o.addComponent<engine::AudioSource>();
                auto* gun = o.addComponent<game::weapon::Gun>();
                gun->AmmoIn = kRigAmmoIn;
                gun->canvas = &canvas.transform();
            }

            engine::SceneObject& hud = s.createObject("HUD");
            hud.addComponent<game::weapon::CNcontrol>()->_player_fps = &root;
            if (extra) extra(s, root);
        });
        player = h.scene().findByName("Player");
        camera = player->getComponentInChildren<engine::Camera>();
        holder = player->getComponent<game::weapon::GunHanddle>();
        flags = player->getComponent<game::weapon::FPSInputController>();
        look = player->getComponent<game::weapon::FPSController>();
        motor = player->getComponent<game::weapon::CharacterMotor>();
        controls = h.scene().findByName("HUD")->getComponent<game::weapon::CNcontrol>();
        rifles = player->getComponentsInChildren<game::weapon::Gun>(true);
    }

    void frames(int n = 1) { h.frames(n); }
    /// Runs until the rifle in hand is past its fire-rate gate and ready again.
    void untilReady(game::weapon::Gun& gun) {
        for (int i = 0; i < 200 && (gun.gunState != game::weapon::Gun::kReady ||
                                    h.runtime().clock().gameTime() <= gun.timefire + gun.FireRate);
             ++i)
            frames();
    }

    test::Headless h;
    engine::Input* input = nullptr;
    engine::ui::UiSystem* ui = nullptr;
    engine::platform::Screen* screen = nullptr;
    engine::SceneObject* player = nullptr;
    engine::Camera* camera = nullptr;
    game::weapon::GunHanddle* holder = nullptr;
    game::weapon::FPSInputController* flags = nullptr;
    game::weapon::FPSController* look = nullptr;
    game::weapon::CharacterMotor* motor = nullptr;
    game::weapon::CNcontrol* controls = nullptr;
    std::vector<game::weapon::Gun*> rifles;
};

} // namespace controls_test
