#pragma once

#include "engine/audio/AudioListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/weapon/AS_ActionCamera.h"
#include "game/weapon/AS_Bullet.h"
#include "game/weapon/AS_BulletHiter.h"
#include "game/weapon/ActionPresets.h"
#include "tests/support/Headless.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace action_test {

/// Frames and physics steps of 1/16 s: real-time sums are exact in floats, so "two seconds
/// after the start" falls on a frame boundary.
inline test::HeadlessOptions sixteenthFrames() {
    test::HeadlessOptions options;
    options.frameTime = 0.0625f;
    options.physicsStep = 0.0625f;
    return options;
}

inline constexpr float kStep = 0.0625f;

/// The styles in the camera's list, in this order.
enum class Style { BulletFollow, FastHit, HitSlow, SlowHit, Slowmotion };
inline const char* styleName(Style s) {
    switch (s) {
    case Style::BulletFollow: return "AP_BulletFollowPreset";
    case Style::FastHit: return "AP_FastHit";
    case Style::HitSlow: return "AP_HitSlowPreset";
    case Style::SlowHit: return "AP_SlowHitPreset";
    case Style::Slowmotion: return "AP_Slowmotion";
    }
    return "?";
}
inline constexpr Style kStyles[] = {Style::BulletFollow, Style::FastHit, Style::HitSlow, Style::SlowHit,
                                    Style::Slowmotion};

struct RigOptions {
    /// The bullet-time camera object (without it the styles have no camera to drive).
    bool actionCamera = true;
    /// Runs inside the scene build, after the rig is made; the camera is null without one.
    std::function<void(engine::Scene&, game::weapon::AS_ActionCamera*)> extra;
};

/// A small mission view as the bullet-time camera sees it: the player's camera with its
/// listener (on), a second camera with a listener (off), a third without one (on), the camera
/// object "AS_ActionCamera" on layer 11 with its camera, listener and spot light (all off) and
/// the five styles, each on its own object and listed in that order. A soldier stands 50 m
/// down +Z with a hit zone on its body; the bullet is an inactive object at (0, 1.5, 0) facing
/// +Z whose AS_Bullet is switched off, so only the test drives the styles. Physics runs, so
/// the camera's rays see colliders added by a test.
class ActionRig {
public:
    explicit ActionRig(RigOptions options = {}) : h(sixteenthFrames()), m_options(std::move(options)) {
        world = &h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        // The builder stays with the runtime: reloading scene 0 builds the same scene again.
        h.load([this](engine::Scene& s) { build(s, m_options); });
        find();
    }

    void build(engine::Scene& s, const RigOptions& options) {
        engine::SceneObject& player = s.createObject("Main Camera");
        player.transform().setPosition({0.0f, 1.6f, -1.0f});
        player.addComponent<engine::Camera>();
        player.addComponent<engine::AudioListener>();

        engine::SceneObject& second = s.createObject("Second Camera");
        second.addComponent<engine::Camera>()->setEnabled(false);
        second.addComponent<engine::AudioListener>();

        s.createObject("Overlay Camera").addComponent<engine::Camera>();

        using namespace game::weapon;
        const std::vector<AS_ActionPreset*> listed{
            s.createObject(styleName(Style::BulletFollow)).addComponent<AP_BulletFollowPreset>(),
            s.createObject(styleName(Style::FastHit)).addComponent<AP_FastHit>(),
            s.createObject(styleName(Style::HitSlow)).addComponent<AP_HitSlowPreset>(),
            s.createObject(styleName(Style::SlowHit)).addComponent<AP_SlowHitPreset>(),
            s.createObject(styleName(Style::Slowmotion)).addComponent<AP_Slowmotion>(),
        };

        game::weapon::AS_ActionCamera* built = nullptr;
        if (options.actionCamera) {
            engine::SceneObject& action = s.createObject("AS_ActionCamera");
            action.setLayer(11);
            action.transform().setPosition({0.0f, 2.0f, -10.0f});
            auto* own = action.addComponent<engine::Camera>();
            own->fieldOfView = 40.0f;
            own->setEnabled(false);
            action.addComponent<engine::AudioListener>()->setEnabled(false);
            engine::SceneObject& lamp = s.createObject("Spot Light", &action);
            auto* light = lamp.addComponent<engine::Light>();
            light->type = engine::LightType::Spot;
            light->setEnabled(false);
            auto* c = action.addComponent<game::weapon::AS_ActionCamera>();
            c->SpotLight = light;
            for (auto* p : listed) c->ActionPresets.emplace_back(p);
            built = c;
        }

        engine::SceneObject& target = s.createObject("Soldier");
        target.transform().setPosition({0.0f, 0.0f, 50.0f});
        engine::SceneObject& body = s.createObject("Body", &target);
        body.transform().setLocalPosition({0.0f, 1.2f, 0.0f});
        body.addComponent<engine::BoxCollider>()->size = {0.5f, 1.0f, 0.3f};
        body.addComponent<game::weapon::AS_BulletHiter>()->RootObject = &target;

        // Inactive, so the bullet never starts on its own; the styles only read its pose.
        engine::SceneObject& shot = s.createObject("Bullet");
        shot.setActive(false);
        shot.setTag("Bullet");
        shot.transform().setPosition({0.0f, 1.5f, 0.0f});
        shot.addComponent<game::weapon::AS_Bullet>()->setEnabled(false);

        if (options.extra) options.extra(s, built);
    }

    void find() {
        engine::Scene& s = h.scene();
        styles.clear();
        mainCamera = s.findByName("Main Camera")->getComponent<engine::Camera>();
        secondCamera = s.findByName("Second Camera")->getComponent<engine::Camera>();
        overlayCamera = s.findByName("Overlay Camera")->getComponent<engine::Camera>();
        if (engine::SceneObject* action = s.findByName("AS_ActionCamera")) {
            cam = action->getComponent<game::weapon::AS_ActionCamera>();
            ownCamera = action->getComponent<engine::Camera>();
            spot = action->child(0)->getComponent<engine::Light>();
        }
        for (Style st : kStyles)
            styles.push_back(s.findByName(styleName(st))->getComponent<game::weapon::AS_ActionPreset>());
        soldier = s.findByName("Soldier");
        zone = s.findByName("Soldier/Body")->getComponent<game::weapon::AS_BulletHiter>();
        for (engine::SceneObject* o : s.allObjects())
            if (o->name() == "Bullet") bulletObject = o;
        bullet = bulletObject->getComponent<game::weapon::AS_Bullet>();
    }

    game::weapon::AS_ActionPreset& style(Style s) const { return *styles[static_cast<std::size_t>(s)]; }

    static engine::AudioListener* listenerOf(const engine::Camera* c) {
        return c->object().getComponent<engine::AudioListener>();
    }
    /// A box collider of `size` at `position` on `layer`, in the world with that shape at once
    /// (a shape changed after it joined the world is rebuilt only at the next simulation).
    engine::SceneObject& box(const char* name, engine::Vec3 position, engine::Vec3 size, int layer = 0) {
        engine::SceneObject& o = h.scene().createObject(name);
        o.setActive(false);
        o.setLayer(layer);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>()->size = size;
        o.setActive(true);
        return o;
    }

    void frames(int n = 1) { h.frames(n); }
    engine::Clock& clock() { return h.runtime().clock(); }
    float realTime() { return static_cast<float>(clock().realTime()); }

    test::Headless h;
    engine::PhysicsWorld* world = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Camera* secondCamera = nullptr;
    engine::Camera* overlayCamera = nullptr;
    game::weapon::AS_ActionCamera* cam = nullptr;
    engine::Camera* ownCamera = nullptr;
    engine::Light* spot = nullptr;
    std::vector<game::weapon::AS_ActionPreset*> styles;
    engine::SceneObject* soldier = nullptr;
    game::weapon::AS_BulletHiter* zone = nullptr;
    engine::SceneObject* bulletObject = nullptr;
    game::weapon::AS_Bullet* bullet = nullptr;

private:
    RigOptions m_options;
};

} // namespace action_test
