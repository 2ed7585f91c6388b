#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Quat.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/InputAxes.h"
#include "game/enemies/EnemyComponents.h"
#include "game/enemies/props/Carmover.h"
#include "game/enemies/props/ExplosionObject.h"
#include "game/enemies/props/GunShooter.h"
#include "game/enemies/props/Launcher.h"
#include "game/enemies/props/MoverBullet.h"
#include "game/enemies/props/RandomSound.h"
#include "game/enemies/props/lookAtCamera.h"
#include "tests/game/enemies/RigObjects.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace props = game::enemies::props;

engine::AudioClipRef tone(const char* name, float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(8000.0f * seconds), 2000);
    return std::make_shared<engine::AudioClip>(name, 8000, 1, std::move(samples));
}

/// Physics without gravity, loopback sound and input; frames of 0.02 s.
class PropRig {
public:
    static constexpr int kDebrisLayer = 5;

    PropRig() {
        game::enemies::registerComponents(engine::Registry::global());
        world = &h.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
        world->setGravity({0, 0, 0});
        engine::AudioOptions audio;
        audio.device = engine::AudioDeviceChoice::Loopback;
        h.runtime().addSystem(std::make_unique<engine::AudioSystem>(audio));
        input = &h.runtime().addSystem(std::make_unique<engine::Input>());
        input->setMapping(game::core::desktopInputMapping());
        h.load([](engine::Scene&) {});
    }

    engine::SceneObject& object(const std::string& name, engine::Vec3 at = {}) {
        return test::objectAt(h.scene(), name, at);
    }

    /// A small box with a rigid body, as a template, on a layer that does not touch itself: the
    /// pieces start overlapping and must not knock one another about.
    engine::SceneObject& debris(const std::string& name) {
        world->setLayerCollision(kDebrisLayer, kDebrisLayer, false);
        engine::SceneObject& t = h.scene().createTemplate(name);
        t.setLayer(kDebrisLayer);
        t.addComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        t.addComponent<engine::Rigidbody>();
        return t;
    }

    std::vector<engine::SceneObject*> named(const std::string& name) { return test::liveObjectsNamed(h.scene(), name); }

    test::Headless h;
    engine::PhysicsWorld* world = nullptr;
    engine::Input* input = nullptr;
};

// Num pieces round the burst within its offsets, each at a whole size below Scale, pushed within
// Force along each axis, gone after LifeTimeObject; the burst object stays.
TEST(ExplosionObject, ThrowsDebrisWithinItsOffsetsSizesAndPushes) {
    PropRig rig;
    engine::SceneObject& piece = rig.debris("Shard");
    piece.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    engine::SceneObject& burst = rig.object("Burst", {10, 5, -4});
    burst.transform().setRotation(engine::Quat::fromEuler(0, 90, 0));
    auto* e = burst.addComponent<props::ExplosionObject>();
    e->Objcet = &piece;
    e->Num = 60;
    e->Scale = 4;
    e->Force = {200.0f, 0.0f, 50.0f};
    e->LifeTimeObject = 1.0f;
    e->Sounds = {tone("crack", 0.1f)};
    // Frozen for the first frame, so the pieces are seen where they were put, before any push.
    rig.h.runtime().clock().setTimeScale(0.0f);
    rig.h.frames(1);
    EXPECT_EQ(rig.named("One shot audio").size(), 1u);
    std::vector<engine::SceneObject*> shards = rig.named("Shard(Clone)");
    ASSERT_EQ(shards.size(), 60u);
    bool sawSizes[4] = {};
    for (engine::SceneObject* s : shards) {
        const engine::Vec3 d = (s->transform().position() - engine::Vec3{10, 5, -4}) * 10.0f;
        EXPECT_NEAR(d.x, std::round(d.x), 1e-3f);
        EXPECT_GE(d.x, -10.001f);
        EXPECT_LE(d.x, 9.001f);
        EXPECT_GE(d.y, -10.001f);
        EXPECT_LE(d.y, 19.001f);
        EXPECT_GE(d.z, -10.001f);
        EXPECT_LE(d.z, 9.001f);
        EXPECT_LT(engine::angleBetween(s->transform().rotation(), burst.transform().rotation()), 0.01f);
        const float size = s->transform().localScale().x;
        EXPECT_TRUE(size == 1.0f || size == 2.0f || size == 3.0f) << size;
        sawSizes[static_cast<int>(size)] = true;
    }
    EXPECT_TRUE(sawSizes[1] && sawSizes[2] && sawSizes[3]);
    rig.h.runtime().clock().setTimeScale(1.0f);
    rig.h.frames(1);
    float spreadX = 0.0f;
    for (engine::SceneObject* s : shards) {
        const engine::Vec3 v = s->getComponent<engine::Rigidbody>()->velocity();
        EXPECT_NEAR(v.y, 0.0f, 1e-4f) << "no push where Force is 0";
        // A force of at most 200 N for one 0.02 s step on 1 kg.
        EXPECT_LE(std::abs(v.x), 4.0f + 1e-3f);
        EXPECT_LE(std::abs(v.z), 1.0f + 1e-3f);
        spreadX = std::max(spreadX, std::abs(v.x));
    }
    EXPECT_GT(spreadX, 1.0f);
    rig.h.frames(50);
    EXPECT_TRUE(rig.named("Shard(Clone)").empty());
    EXPECT_EQ(rig.named("Burst").size(), 1u);
}

// Scale 1 draws from an empty range and gives every piece scale 1; 0 keeps the template's.
// Without a piece only the sound plays.
TEST(ExplosionObject, ScaleEdgesAndNoPiece) {
    for (const int scale : {1, 0, -3}) {
        SCOPED_TRACE(scale);
        PropRig rig;
        engine::SceneObject& piece = rig.debris("Shard");
        piece.transform().setLocalScale({0.5f, 0.5f, 0.5f});
        auto* e = rig.object("Burst").addComponent<props::ExplosionObject>();
        e->Objcet = &piece;
        e->Num = 5;
        e->Scale = scale;
        rig.h.frames(1);
        for (engine::SceneObject* s : rig.named("Shard(Clone)"))
            EXPECT_FLOAT_EQ(s->transform().localScale().x, scale == 1 ? 1.0f : 0.5f);
    }
    PropRig rig;
    auto* e = rig.object("Burst").addComponent<props::ExplosionObject>();
    e->Num = 5;
    e->Sounds = {tone("crack", 0.1f)};
    rig.h.frames(1);
    EXPECT_EQ(rig.named("One shot audio").size(), 1u);
    EXPECT_EQ(rig.h.scene().allObjects().size(), 2u) << "the burst and its sound only";
}

// Thrust along the forward axis grows with Speed up to SpeedMax; it homes on "cross"; a
// Projectile only steers; it removes itself after Lifetime (0: at the end of its first frame).
TEST(MoverBullet, ThrustsHomesAndRemovesItself) {
    PropRig rig;
    engine::SceneObject& rocket = rig.object("Rocket");
    auto* body = rocket.addComponent<engine::Rigidbody>();
    rocket.addComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* m = rocket.addComponent<props::MoverBullet>();
    m->Lifetime = 1;
    m->Speed = 10;
    m->SpeedMax = 13;
    m->SpeedMult = 1.5f;
    rig.h.frames(1);
    // Speeds 10, 11 (10 + 1.5 cut), 12, 13, then held.
    EXPECT_NEAR(body->velocity().z, 10.0f * 0.02f, 1e-4f);
    EXPECT_EQ(m->Speed, 11);
    rig.h.frames(4);
    EXPECT_EQ(m->Speed, 13);
    EXPECT_GT(body->velocity().z, (10 + 11 + 12 + 13) * 0.02f - 1e-3f);

    engine::SceneObject& cross = rig.object("cross", {5, 0, 20});
    rig.h.frames(1);
    const engine::Vec3 towards = (cross.transform().position() - rocket.transform().position()).normalized();
    EXPECT_GT(engine::dot(rocket.transform().forward(), towards), 0.999f) << "homes on the cross";
    engine::Ref<engine::SceneObject> alive = &rocket;
    rig.h.frames(42); // 48 frames
    EXPECT_TRUE(alive);
    rig.h.frames(3);
    EXPECT_FALSE(alive) << "gone after 1 s";

    engine::SceneObject& glide = rig.object("Glide");
    auto* still = glide.addComponent<engine::Rigidbody>();
    still->setVelocity({0, 0, 3});
    auto* g = glide.addComponent<props::MoverBullet>();
    g->Projectile = true;
    g->Lifetime = 1;
    g->Speed = 5;
    rig.h.frames(1);
    EXPECT_EQ(g->Speed, 5 + 1) << "Speed still grows";
    EXPECT_FLOAT_EQ(still->velocity().z, 3.0f) << "a Projectile adds no thrust";

    engine::SceneObject& spark = rig.object("Spark");
    spark.addComponent<props::MoverBullet>()->Projectile = true;
    engine::Ref<engine::SceneObject> sparking = &spark;
    rig.h.frames(1);
    EXPECT_FALSE(sparking) << "Lifetime 0 removes it at the end of its first frame";
}

// Held down, the trigger asks every frame and the launcher fires at its own rate; released, it
// stops; a release and a press in one frame keep it shooting.
TEST(GunShooter, AsksEveryFrameWhileHeldAndTheLauncherKeepsItsRate) {
    PropRig rig;
    engine::SceneObject& shell = rig.h.scene().createTemplate("Shell");
    engine::SceneObject& tube = rig.object("Tube", {0, 2, 0});
    auto* launcher = tube.addComponent<props::Launcher>();
    launcher->Bullet = &shell;
    launcher->FireInterval = 0.1f;
    auto* trigger = rig.object("Trigger").addComponent<props::GunShooter>();
    trigger->Guns = &tube;
    rig.h.frames(3);
    EXPECT_EQ(launcher->shotsFired(), 0);

    rig.input->touchBegan(0, {100, 100});
    rig.h.frames(1);
    EXPECT_TRUE(trigger->Shooting);
    EXPECT_EQ(launcher->shotsFired(), 1);
    rig.h.frames(24); // half a second held: one shot every 0.1 s
    EXPECT_EQ(launcher->shotsFired(), 5);
    EXPECT_EQ(rig.named("Shell(Clone)").size(), 5u);

    rig.input->touchEnded(0, {100, 100});
    rig.h.frames(1);
    EXPECT_FALSE(trigger->Shooting);
    // On the desktop the left button is the pointer: let go of and pressed again between frames.
    rig.input->keyDown(engine::Key::MouseLeft);
    rig.h.frames(1);
    rig.input->keyUp(engine::Key::MouseLeft);
    rig.input->keyDown(engine::Key::MouseLeft);
    rig.h.frames(1);
    EXPECT_TRUE(trigger->Shooting) << "released and pressed in one frame";
    rig.input->keyUp(engine::Key::MouseLeft);
    rig.h.frames(1);
    EXPECT_FALSE(trigger->Shooting);
    const int shots = launcher->shotsFired();
    rig.h.frames(20);
    EXPECT_EQ(launcher->shotsFired(), shots);
}

// "Horizontal" turns, "Vertical" drives along the forward axis, at their rates per second.
TEST(Carmover, TurnsAndDrivesByTheAxes) {
    PropRig rig;
    engine::SceneObject& car = rig.object("Car");
    car.addComponent<props::Carmover>();
    rig.input->setAxis(game::core::kAxisHorizontal, 0.5f);
    rig.h.frames(50); // 1 s: 50 degrees
    EXPECT_NEAR(car.transform().eulerAngles().y, 50.0f, 0.5f);
    EXPECT_NEAR(car.transform().position().length(), 0.0f, 1e-4f);
    rig.input->setAxis(game::core::kAxisHorizontal, 0.0f);
    rig.input->setAxis(game::core::kAxisVertical, -1.0f);
    rig.h.frames(1); // the axis change shows from this frame on
    const engine::Vec3 start = car.transform().position();
    rig.h.frames(25); // half a second backwards at 20 m/s
    const engine::Vec3 moved = car.transform().position() - start;
    EXPECT_NEAR(moved.length(), 10.0f, 0.05f);
    EXPECT_LT(engine::dot(moved.normalized(), car.transform().forward()), -0.999f);
}

// Faces "Player/Gun/Main Camera" wherever it goes; a camera of that name elsewhere is not it.
TEST(lookAtCamera, FacesThePlayersCamera) {
    PropRig rig;
    engine::SceneObject& sign = rig.object("Sign", {0, 0, 0});
    sign.addComponent<props::lookAtCamera>();
    rig.object("Main Camera", {0, 0, -10});
    rig.h.frames(1);
    EXPECT_GT(sign.transform().forward().z, 0.999f) << "no player camera: unturned";
    engine::SceneObject& player = rig.object("Player", {10, 0, 0});
    engine::SceneObject& gun = rig.h.scene().createObject("Gun", &player);
    engine::SceneObject& camera = rig.h.scene().createObject("Main Camera", &gun);
    camera.transform().setLocalPosition({0, 0, 0});
    rig.h.frames(1);
    EXPECT_GT(sign.transform().forward().x, 0.999f);
    player.transform().setPosition({0, 10, 0});
    rig.h.frames(1);
    EXPECT_GT(sign.transform().forward().y, 0.999f);
}

// One of its clips at a pitch from 0.9 to 1.1, and the object gone after audioRicochetteLength
// whatever the clip's length.
TEST(RandomSound, PlaysOneClipAndGoesAfterItsLength) {
    PropRig rig;
    engine::SceneObject& ricochet = rig.object("Ricochet");
    auto* source = ricochet.addComponent<engine::AudioSource>();
    auto* r = ricochet.addComponent<props::RandomSound>();
    const std::vector<engine::AudioClipRef> clips = {tone("zing", 1.0f), tone("ping", 1.0f)};
    r->bulletSounds = clips;
    engine::Ref<engine::SceneObject> alive = &ricochet;
    rig.h.frames(1);
    EXPECT_GE(source->pitch, 0.9f);
    EXPECT_LE(source->pitch, 1.1f);
    EXPECT_TRUE(source->clip == clips[0] || source->clip == clips[1]);
    EXPECT_TRUE(source->isPlaying());
    rig.h.frames(8); // 0.18 s
    EXPECT_TRUE(alive);
    rig.h.frames(3);
    EXPECT_FALSE(alive) << "gone at 0.2 s, the 1 s clip cut short";
}

} // namespace
