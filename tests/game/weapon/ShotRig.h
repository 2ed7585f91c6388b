#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/weapon/AS_ActionCamera.h"
#include "game/weapon/AS_ActionPreset.h"
#include "game/weapon/AS_Bullet.h"
#include "game/weapon/AS_BulletHiter.h"
#include "game/weapon/SoldierHitZone.h"
#include "game/weapon/WeaponComponents.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shot_test {

using game::weapon::AS_Bullet;
using game::weapon::AS_BulletHiter;

/// What the bullet told its bullet-time style, in order.
struct PresetEvent {
    enum Kind { Shoot, FirstDetected, TargetDetected, TargetHited, OnBulletDestroy };
    Kind kind;
    /// The hit zone's object ("" for Shoot and OnBulletDestroy).
    std::string zone;
    engine::Vec3 point;
};

/// A bullet-time style that only writes down what it hears.
class RecordingPreset : public game::weapon::AS_ActionPreset {
public:
    std::vector<PresetEvent> events;

    void Shoot(engine::SceneObject&) override { events.push_back({PresetEvent::Shoot, "", {}}); }
    void FirstDetected(AS_Bullet&, AS_BulletHiter& zone, engine::Vec3 point) override {
        events.push_back({PresetEvent::FirstDetected, zone.object().name(), point});
    }
    void TargetDetected(AS_Bullet&, AS_BulletHiter& zone, engine::Vec3 point) override {
        events.push_back({PresetEvent::TargetDetected, zone.object().name(), point});
    }
    void TargetHited(AS_Bullet&, AS_BulletHiter& zone, engine::Vec3 point) override {
        events.push_back({PresetEvent::TargetHited, zone.object().name(), point});
    }
    void OnBulletDestroy() override { events.push_back({PresetEvent::OnBulletDestroy, "", {}}); }

    int count(PresetEvent::Kind kind) const {
        int n = 0;
        for (const PresetEvent& e : events) n += e.kind == kind;
        return n;
    }
    std::vector<std::string> zones(PresetEvent::Kind kind) const {
        std::vector<std::string> out;
        for (const PresetEvent& e : events)
            if (e.kind == kind) out.push_back(e.zone);
        return out;
    }
};

/// Every "ApplyDamage" a recorder on any object heard this test, in order.
struct DamageHeard {
    std::string object;
    float amount;
    /// The soldier's hit points and last distance at that moment (when the recorder sits in
    /// front of a soldier's damage on the same object).
    int hpBefore;
    float distanceBefore;
};
inline std::vector<DamageHeard>& damageLog() {
    static std::vector<DamageHeard> log;
    return log;
}

/// Hears the damage message; optionally does something nasty when it does.
class DamageRecorder : public engine::Component {
public:
    static void describe(engine::TypeBuilder<DamageRecorder>& type) {
        type.operation("ApplyDamage", &DamageRecorder::ApplyDamage);
    }
    std::function<void()> onDamage;

    void ApplyDamage(float amount) {
        const auto* soldier = object().getComponent<game::enemies::soldier::DamageManager>();
        damageLog().push_back({object().name(), amount, soldier ? soldier->hp : 0, soldier ? soldier->distancedamage : 0.0f});
        if (onDamage) onDamage();
    }
    int heard() const {
        int n = 0;
        for (const DamageHeard& d : damageLog()) n += d.object == object().name();
        return n;
    }
};

struct Soldier {
    engine::SceneObject* root = nullptr;
    game::weapon::Hit_Head* head = nullptr;
    game::weapon::Hit_Body* body = nullptr;
    game::enemies::soldier::DamageManager* damage = nullptr;
    DamageRecorder* recorder = nullptr;
};

struct ShotOptions {
    /// The bullet's rigid body falls (the arc prediction path) or flies straight (launch look-ahead).
    bool gravity = false;
    /// An action camera with a recording style; off: the scene has no bullet-time camera.
    bool camera = true;
    /// Sound mixed into a loopback device.
    bool audio = false;
};

/// A physics world, a bullet template as the mission scene has it (tag "Bullet", a small solid
/// sphere and a rigid body, on a layer that touches nothing so only its rays matter) and an
/// action camera whose one style records. Frames and physics steps are 1/64 s, one step a
/// frame; a bullet at 790 m/s flies 12.34 m a step.
class ShotRig {
public:
    static constexpr float kStep = 1.0f / 64.0f;
    static constexpr int kBulletLayer = 8;

    explicit ShotRig(ShotOptions options = {}) : h(sixtyFourths()) {
        game::weapon::registerComponents(engine::Registry::global());
        game::enemies::registerComponents(engine::Registry::global());
        damageLog().clear();
        world = &h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        if (options.audio) {
            engine::AudioOptions audio;
            audio.device = engine::AudioDeviceChoice::Loopback;
            h.runtime().addSystem(std::make_unique<engine::AudioSystem>(audio));
        }
        h.load([&](engine::Scene& s) {
            engine::SceneObject& bullet = s.createTemplate("Bullet");
            bullet.setTag("Bullet");
            bullet.setLayer(kBulletLayer);
            bullet.addComponent<engine::SphereCollider>()->radius = 0.05f;
            bullet.addComponent<engine::Rigidbody>()->useGravity = options.gravity;
            bullet.addComponent<AS_Bullet>();
            if (!options.camera) return;
            engine::SceneObject& styles = s.createObject("Styles");
            auto* recording = styles.addComponent<RecordingPreset>();
            auto* action = s.createObject("AS_ActionCamera").addComponent<game::weapon::AS_ActionCamera>();
            action->ActionPresets = {recording};
            action->RandomIndex = false;
            action->PresetIndex = 0;
            // The clock is the test's: the camera must not ease it back to normal speed.
            action->HaveAnotherTimeSytem = true;
        });
        for (int layer = 0; layer < engine::kLayerCount; ++layer) world->setLayerCollision(kBulletLayer, layer, false);
        bulletTemplate = h.scene().templates().front();
        if (engine::SceneObject* styles = h.scene().findByName("Styles")) preset = styles->getComponent<RecordingPreset>();
    }

    static test::HeadlessOptions sixtyFourths() {
        test::HeadlessOptions o;
        o.frameTime = kStep;
        o.physicsStep = kStep;
        return o;
    }

    /// The template's bullet: what every later shot starts with.
    AS_Bullet& bulletSettings() { return *bulletTemplate->getComponent<AS_Bullet>(); }

    /// A new bullet at `from` facing `direction`; it starts in the next frame.
    AS_Bullet& fire(engine::Vec3 from = {0, 1.6f, 0}, engine::Vec3 direction = engine::Vec3::forward()) {
        engine::SceneObject& b = h.scene().instantiate(*bulletTemplate, from, engine::Quat::lookRotation(direction));
        return *b.getComponent<AS_Bullet>();
    }

    /// A static box centred on `centre`, with a recorder of the damage message.
    engine::SceneObject& box(const std::string& name, engine::Vec3 centre, engine::Vec3 size = {1, 1, 0.2f},
                             const std::string& tag = "Untagged") {
        engine::SceneObject& o = h.scene().createObject(name);
        // Built inactive: a shape changed on a live collider reaches queries only at the next
        // physics step, and a bullet's launch looks before that.
        o.setActive(false);
        o.setTag(tag);
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>()->size = size;
        o.addComponent<DamageRecorder>();
        o.setActive(true);
        return o;
    }

    /// A soldier standing at `feet`: a body box 1.2 m tall and a head sphere above it, each with
    /// its zone, and the soldier's damage (behind a recorder of the message) on the root.
    Soldier soldier(const std::string& name, engine::Vec3 feet, int hp = 100) {
        Soldier out;
        out.root = &h.scene().createObject(name);
        out.root->setActive(false);
        out.root->transform().setPosition(feet);
        out.recorder = out.root->addComponent<DamageRecorder>();
        out.damage = out.root->addComponent<game::enemies::soldier::DamageManager>();
        out.damage->hp = hp;
        out.damage->deadbody.resize(3);
        engine::SceneObject& body = h.scene().createObject("Body", out.root);
        body.transform().setLocalPosition({0, 0.7f, 0});
        body.addComponent<engine::BoxCollider>()->size = {0.6f, 1.2f, 0.3f};
        out.body = body.addComponent<game::weapon::Hit_Body>();
        engine::SceneObject& head = h.scene().createObject("Head", out.root);
        head.transform().setLocalPosition({0, 1.5f, 0});
        head.addComponent<engine::SphereCollider>()->radius = 0.15f;
        out.head = head.addComponent<game::weapon::Hit_Head>();
        out.root->setActive(true);
        return out;
    }

    void frames(int n = 1) { h.frames(n); }
    float gameTime() const { return static_cast<float>(h.runtime().clock().gameTime()); }
    /// Live copies of a template, by the template's name.
    std::vector<engine::SceneObject*> copiesOf(const std::string& name) const {
        std::vector<engine::SceneObject*> out;
        for (engine::SceneObject* o : h.runtime().scene().allObjects())
            if (o->name() == name + "(Clone)" && !o->isDestroyed()) out.push_back(o);
        return out;
    }
    int bulletsAlive() const { return static_cast<int>(copiesOf("Bullet").size()); }

    mutable test::Headless h;
    engine::PhysicsWorld* world = nullptr;
    engine::SceneObject* bulletTemplate = nullptr;
    RecordingPreset* preset = nullptr;
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace shot_test
