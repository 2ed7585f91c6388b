/*
 * Drives the rifle through firing, cooldown, bolt work, reloading and sound, and checks what the
 * player would notice after each step. A test builds a fresh rig, sets the gun's public fields,
 * calls Shoot or Reload and then steps frames. Those two calls take effect at once, while
 * cooldown, bolt and reload move on only as frames run. With AmmoIn used up, the state goes from
 * kReady through kCooldown and kBoltCycle back to kReady; a reload goes through kReloadRequested
 * and kReloading. settle has to come before the first Shoot, or the fire-rate gate would refuse
 * it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Transform.h"
#include "game/mission/gameSniperActive.h"
#include "tests/game/weapon/RifleRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>

namespace rifle_test {
namespace {

using game::weapon::Gun;

// Compares each axis on its own, so a failure names the axis that is off. The checks are non-fatal
// and the calling test carries on.
void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Runs frames until `done` holds (at most `limit`); false if it never did.
template <class Done>
bool runUntil(RifleRig& rig, Done done, int limit = 200) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // default limit of 200 frames is 12.5 s of game time.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        rig.frames();
    }
    // Catches a condition that came true in the very last frame, which the loop stepped but did
    // not test.
    return done();
}

// Past the first fire-rate gate (which counts from game time 0) with the rifle set up.
void settle(RifleRig& rig) { rig.frames(8); }

TEST(RifleFiring, AShotExactlyFireRateAfterTheLastIsRefusedAndAnyLaterOneFires) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    gun.FireRate = 0.25f;
    gun.CooldownTime = 0.0f; // ready again after one frame: only the fire-rate gate can refuse
    gun.AmmoIn = 10;
    settle(rig);

    gun.Shoot();
    ASSERT_EQ(rig.copies("Bullet"), 1);
    const float first = gun.timefire;
    EXPECT_EQ(first, rig.gameTime());
    EXPECT_EQ(gun.cooldowntime, first);

    // Four frames of 0.0625 s are exactly 0.25 s, so the gate is tested on equality. The two
    // asserts below make sure that neither the cooldown nor rounding is what refuses the shot.
    rig.frames(4);
    ASSERT_EQ(gun.gunState, Gun::kReady);
    ASSERT_EQ(rig.gameTime(), first + gun.FireRate);
    gun.Shoot();
    EXPECT_EQ(rig.copies("Bullet"), 1) << "a shot exactly FireRate later is refused";
    EXPECT_EQ(gun.timefire, first);
    EXPECT_EQ(gun.AmmoIn, 9);

    // One frame more makes it 0.3125 s since the last shot, the first frame time past the gate.
    rig.frames(1);
    gun.Shoot();
    EXPECT_EQ(rig.copies("Bullet"), 2);
    EXPECT_EQ(gun.timefire, rig.gameTime());
    EXPECT_EQ(gun.AmmoIn, 8);
}

TEST(RifleFiring, NothingFiresUnlessInHandReadyAndPastTheGate) {
    struct Case {
        const char* label;
        bool active;
        int state;
        float sinceLastShot;
    };
    // Each row breaks one condition and leaves the others met, so a refusal can only come from
    // that one. The 10 s keeps the gate open in the first four rows.
    const Case cases[] = {
        {"not in hand", false, Gun::kReady, 10.0f},    {"cooling down", true, Gun::kCooldown, 10.0f},
        {"working the bolt", true, Gun::kBoltCycle, 10.0f}, {"reloading", true, Gun::kReloading, 10.0f},
        {"inside the gate", true, Gun::kReady, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RifleRig rig;
        Gun& gun = *rig.gun;
        settle(rig);
        gun.Active = c.active;
        gun.gunState = c.state;
        // Backdates the last shot instead of running frames, which would let the state set above
        // move on. The result may be negative, as little game time has passed.
        gun.timefire = rig.gameTime() - c.sinceLastShot;
        const float before = gun.timefire;
        gun.Shoot();
        EXPECT_EQ(rig.copies("Bullet"), 0);
        EXPECT_EQ(gun.AmmoIn, 1);
        EXPECT_EQ(gun.timefire, before);
        EXPECT_EQ(gun.gunState, c.state);
        EXPECT_EQ(rig.look->stunY, 0.0f) << "no kick";
    }
}

TEST(RifleFiring, AShotKicksTheViewPlaysTheShotAndStartsTheCooldown) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    settle(rig);
    // Set beforehand so that the check below proves the shot clears it, not that it was never set.
    gun.boltout = true;
    gun.Shoot();
    EXPECT_EQ(rig.look->stunY, gun.KickPower);
    EXPECT_TRUE(rig.anim->isPlaying("Shoot"));
    EXPECT_FALSE(rig.anim->isPlaying("Idle")) << "the shot stops every other clip";
    EXPECT_FALSE(gun.boltout);
    EXPECT_EQ(gun.gunState, Gun::kCooldown);
    EXPECT_EQ(gun.AmmoIn, 0);
    EXPECT_EQ(gun.Clip, 30) << "the bolt, not the shot, takes from the magazine";

    // The cooldown counts game time from the shot.
    gun.CooldownTime = 0.25f;
    // Three frames are 0.1875 s and the fourth reaches 0.25 s. The cooldown therefore ends on
    // equality, unlike the fire-rate gate. The new CooldownTime counts although it was set after
    // the shot, so it is read while cooling down.
    rig.frames(3);
    EXPECT_EQ(gun.gunState, Gun::kCooldown);
    rig.frames(1);
    EXPECT_NE(gun.gunState, Gun::kCooldown);
}

// Bullets start at the camera with its rotation, then turn by the aim offset (thousandths of the
// forward vector, along world axes); without spread nothing random enters.
TEST(RifleFiring, BulletsLeaveTheCameraAlongItsForwardPlusTheAimOffset) {
    struct Case {
        const char* label;
        engine::Vec2 offset;
        int count;
    };
    const Case cases[] = {{"no offset", {0, 0}, 3}, {"offset", {40, -25}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RifleRig rig;
        Gun& gun = *rig.gun;
        gun.BulletNum = c.count;
        gun.Offset = c.offset;
        gun.LifeTimeBullet = 0.5f;
        // Yaw sits on the player and pitch on the camera, so a bullet must take the camera's
        // combined world rotation. The yaw also tells an offset along world axes from one along
        // the camera's own.
        rig.player->transform().setLocalRotation(engine::Quat::fromEuler(0.0f, 30.0f, 0.0f));
        rig.camera->transform().setLocalRotation(engine::Quat::fromEuler(-12.0f, 0.0f, 0.0f));
        settle(rig);

        // Read after settling and with no frame before the shot, so this is the pose Shoot itself
        // sees.
        const engine::Vec3 at = rig.camera->transform().position();
        const engine::Vec3 forward = rig.camera->transform().forward();
        gun.Shoot();
        const auto bullets = rig.copiesOf("Bullet");
        ASSERT_EQ(static_cast<int>(bullets.size()), c.count);
        // An offset of {40, -25} adds 0.04 to x and takes 0.025 from y before normalizing;
        // straight ahead along +Z, the 0.04 alone would turn the bullet about 2.3 degrees.
        const engine::Vec3 wanted = (forward + engine::Vec3{c.offset.x, c.offset.y, 0.0f} * 0.001f).normalized();
        for (const engine::SceneObject* b : bullets) {
            expectNear(b->transform().position(), at);
            expectNear(b->transform().forward(), wanted);
            EXPECT_EQ(b->tag(), "Bullet") << "a copy of the template";
        }

        // Seven frames are 0.4375 s and two more make 0.5625 s. The frame at exactly 0.5 s is
        // stepped over, so the test does not fix which way equality goes.
        rig.frames(7);
        EXPECT_EQ(rig.copies("Bullet"), c.count) << "still flying before LifeTimeBullet";
        rig.frames(2);
        EXPECT_EQ(rig.copies("Bullet"), 0) << "gone after LifeTimeBullet";
    }
}

TEST(RifleFiring, SpreadScattersEachBulletWithinItsThousandths) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    gun.BulletNum = 8;
    gun.Spread = 50;
    settle(rig);
    const engine::Vec3 forward = rig.camera->transform().forward();
    gun.Shoot();
    const auto bullets = rig.copiesOf("Bullet");
    ASSERT_EQ(bullets.size(), 8u);
    // Each axis deviates by at most 0.05 of the unit forward vector.
    const float widest = std::atan(0.05f * std::sqrt(3.0f)) * engine::kRadToDeg;
    std::set<std::tuple<float, float, float>> directions;
    for (const engine::SceneObject* b : bullets) {
        const engine::Vec3 f = b->transform().forward();
        // With 0.05 on all three axes the deviation is about 0.087 long, which makes widest
        // roughly 4.95 degrees. The added 0.01 allows for rounding.
        EXPECT_LE(engine::angleBetween(f, forward), widest + 0.01f);
        directions.emplace(f.x, f.y, f.z);
    }
    EXPECT_GT(directions.size(), 1u) << "the bullets do not all share one direction";
}

TEST(RifleFiring, AnEmptyRifleFiresNothingAndAsksForAReload) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    settle(rig);
    // Emptied only after settling, with no frame before the shot, because a ready rifle without
    // AmmoIn starts a bolt cycle or reload by itself once frames run.
    gun.AmmoIn = 0;
    gun.Clip = 0;
    const float before = gun.timefire;
    gun.Shoot();
    EXPECT_EQ(rig.copies("Bullet"), 0);
    EXPECT_EQ(rig.look->stunY, 0.0f);
    EXPECT_EQ(gun.timefire, before);
    EXPECT_FALSE(rig.anim->isPlaying("Shoot"));
    EXPECT_EQ(gun.gunState, Gun::kReloadRequested);
}

TEST(RifleFiring, ASemiAutomaticRifleThrowsTheCaseAtOnceAndCountsTheMagazine) {
    struct Case {
        const char* label;
        int clip;
        int clipAfter;
        int stateAfter;
    };
    // A semi-automatic shot leaves AmmoIn alone and takes from Clip, which stops at 0. Reaching 0,
    // or starting there, asks for a reload; otherwise the rifle is ready again without a cooldown.
    const Case cases[] = {{"cartridges left", 5, 4, Gun::kReady}, {"last cartridge", 1, 0, Gun::kReloadRequested},
                          {"magazine empty", 0, 0, Gun::kReloadRequested}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RifleRig rig;
        Gun& gun = *rig.gun;
        gun.SemiAuto = true;
        gun.AmmoIn = 3;
        gun.Clip = c.clip;
        settle(rig);
        gun.Shoot();
        // No frame has run since Shoot, so the bullet, the case and the new state all come from
        // the call itself.
        EXPECT_EQ(rig.copies("Bullet"), 1);
        EXPECT_EQ(rig.copies("Shell"), 1);
        EXPECT_EQ(gun.AmmoIn, 3);
        EXPECT_EQ(gun.Clip, c.clipAfter);
        EXPECT_EQ(gun.gunState, c.stateAfter);
    }
}

TEST(RifleReload, IsIgnoredUnlessTheRifleIsReady) {
    for (int state : {Gun::kCooldown, Gun::kBoltCycle, Gun::kReloadRequested, Gun::kReloading}) {
        SCOPED_TRACE(state);
        RifleRig rig;
        Gun& gun = *rig.gun;
        gun.AmmoIn = 3;
        gun.Clip = 20;
        gun.gunState = state;
        // No frame runs around the call, so a changed state or count could only come from Reload.
        gun.Reload();
        EXPECT_EQ(gun.gunState, state);
        EXPECT_EQ(gun.AmmoIn, 3);
        EXPECT_EQ(gun.Clip, 20);
    }
    RifleRig rig;
    rig.gun->Reload();
    EXPECT_EQ(rig.gun->gunState, Gun::kReloadRequested);
    EXPECT_EQ(rig.gun->AmmoIn, 0);
    EXPECT_EQ(rig.gun->Clip, 0) << "the magazine is thrown away";
}

TEST(RifleReload, RefillsFromTheReserveUnlessAmmunitionIsEndless) {
    struct Case {
        const char* label;
        bool endless;
        int pack;
        int clipAfter;
        int packAfter;
    };
    // A reload gives 30 or whatever the reserve still holds: 90 leaves 60, while 12 gives 12 and
    // leaves 0. Endless ammunition fills the magazine without touching the reserve.
    const Case cases[] = {{"endless", true, 0, 30, 0},
                          {"full reserve", false, 90, 30, 60},
                          {"short reserve", false, 12, 12, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RifleRig rig;
        Gun& gun = *rig.gun;
        gun.InfinityAmmo = c.endless;
        gun.AmmoPack = c.pack;
        settle(rig);
        gun.Zooming = true;
        gun.Reload();
        // Reload only makes the request; the next frame turns it into kReloading and starts the
        // clip.
        rig.frames(1);
        ASSERT_EQ(gun.gunState, Gun::kReloading);
        EXPECT_FALSE(gun.Zooming) << "a reload lowers the scope";
        EXPECT_EQ(rig.anim->defaultClip, "Reload");
        // The magazine is full once the reload is four fifths through.
        ASSERT_TRUE(runUntil(rig, [&] { return gun.gunState != Gun::kReloading; }));
        EXPECT_GT(rig.anim->normalizedTime("Reload"), 0.8f);
        EXPECT_EQ(gun.Clip, c.clipAfter);
        EXPECT_EQ(gun.AmmoPack, c.packAfter);
        EXPECT_TRUE(rig.anim->isPlaying("Idle"));
    }
}

TEST(RifleReload, WithoutAReserveNoReloadStarts) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    gun.InfinityAmmo = false;
    gun.AmmoPack = 0;
    settle(rig);
    gun.Reload();
    // Thirty frames are 1.875 s, longer than the one-second reload clip. The state is checked
    // every frame so that even a brief start would be caught.
    for (int i = 0; i < 30; ++i) {
        rig.frames();
        ASSERT_NE(gun.gunState, Gun::kReloading);
    }
    // Reload empties the magazine before the reserve matters, so the cartridges are gone although
    // nothing replaces them.
    EXPECT_EQ(gun.Clip, 0);
    EXPECT_FALSE(rig.anim->isPlaying("Reload"));
}

// After the last cartridge the bolt is worked: it takes one from the magazine, throws the case
// once its clip passes BoltTime and makes the rifle ready once it passes 0.9.
TEST(RifleBolt, ThrowsTheCaseAtBoltTimeAndIsReadyAfterNineTenths) {
    RigOptions options;
    options.physics = true;
    RifleRig rig(options);
    Gun& gun = *rig.gun;
    gun.CooldownTime = 0.125f;
    settle(rig);
    gun.Zooming = true;
    gun.Shoot();
    ASSERT_TRUE(runUntil(rig, [&] { return gun.gunState == Gun::kBoltCycle; }));
    EXPECT_EQ(gun.Clip, 29);
    EXPECT_EQ(rig.anim->defaultClip, "Bolt");
    EXPECT_TRUE(rig.anim->isPlaying("Bolt"));
    // Scoped, the bolt rolls the camera and jolts the view.
    expectNear(rig.look->localCameraRotationOffset, {0, 0, 20});
    EXPECT_FLOAT_EQ(rig.look->stunY, 0.2f);

    // The clip time of the frame before, kept so that each threshold can be pinned to the frame
    // that crosses it: previous is at or below it and t is above.
    float previous = rig.anim->normalizedTime("Bolt");
    bool thrown = false;
    float thrownAt = 0.0f;
    engine::Vec3 spawnRight;
    for (int i = 0; i < 40 && gun.gunState == Gun::kBoltCycle; ++i) {
        // Kept beyond the loop, where only the sign of its dot product with the case's velocity is
        // checked.
        spawnRight = gun.ShellSpawn->right();
        rig.frames();
        const float t = rig.anim->normalizedTime("Bolt");
        if (!thrown && rig.copies("Shell") == 1) {
            thrown = true;
            thrownAt = rig.gameTime();
            EXPECT_GT(t, gun.BoltTime);
            EXPECT_LE(previous, gun.BoltTime) << "thrown in the first frame past BoltTime";
            EXPECT_TRUE(gun.boltout);
            // Where the spawn point was when the rifle threw it (the view has moved by a kick since).
            const engine::Transform& shell = rig.copiesOf("Shell")[0]->transform();
            // The tolerances are wider than elsewhere because the spawn point hangs under the
            // camera, which the kick has moved since the throw.
            expectNear(shell.position(), gun.ShellSpawn->position(), 0.005f);
            EXPECT_LT(engine::angleBetween(shell.rotation(), gun.ShellSpawn->rotation()), 0.5f);
            expectNear(rig.look->localCameraRotationOffset, {0, 0, -5});
            EXPECT_FLOAT_EQ(rig.look->stunY, 0.1f);
        }
        EXPECT_LE(rig.copies("Shell"), 1) << "one case per cycle";
        if (gun.gunState == Gun::kReady) {
            EXPECT_GT(t, 0.9f);
            EXPECT_LE(previous, 0.9f) << "ready in the first frame past nine tenths";
        }
        previous = t;
    }
    ASSERT_TRUE(thrown);
    ASSERT_EQ(gun.gunState, Gun::kReady);
    EXPECT_TRUE(rig.anim->isPlaying("Idle"));

    // The case flies off along the spawn point's right and spins; five seconds later it is gone.
    gun.AmmoIn = 1; // no second cycle
    engine::SceneObject* shell = rig.copiesOf("Shell")[0];
    auto* body = shell->getComponent<engine::Rigidbody>();
    EXPECT_GT(engine::dot(body->velocity(), spawnRight), 0.0f);
    EXPECT_GT(body->angularVelocity().length(), 0.0f);
    // The Ref turns false once the object is destroyed, whereas the plain pointer must not be used
    // after that.
    const engine::Ref<engine::SceneObject> ref(shell);
    while (rig.gameTime() < thrownAt + 4.9f) rig.frames();
    EXPECT_TRUE(ref) << "still there before five seconds";
    // The loop stops at the first frame past 4.9 s, which is 4.9375 s after the throw; three more
    // frames make 5.125 s.
    rig.frames(3);
    EXPECT_FALSE(ref) << "removed five seconds after it was thrown";
}

TEST(RifleBolt, TheMissionSetUpRefillsTheRifleItHasWorked) {
    RigOptions options;
    options.extra = [](engine::Scene& s) {
        // The extra step runs inside the scene build, before the rig's own pointers are filled in,
        // so the rifle is looked up by name.
        engine::SceneObject& rifle = *s.findByName("M24_Gun");
        auto* setup = rifle.addComponent<game::mission::gameSniperActive>();
        engine::SceneObject& model = s.createObject("Model", &rifle);
        model.setActive(false);
        setup->sniper = {&model};
        setup->rateList = {0.25f};
        setup->sensvity = {1.0f};
        setup->cooldown = {0.125f};
        setup->zoomint = {10};
        setup->ammo = {2};
    };
    RifleRig rig(options);
    Gun& gun = *rig.gun;
    settle(rig);
    ASSERT_EQ(gun.AmmoIn, 2);
    ASSERT_EQ(gun.Clip, 10);
    for (int shot = 0; shot < 2; ++shot) {
        // Waits for both conditions, since ready alone is not enough: Shoot also refuses until
        // strictly more than FireRate has passed.
        ASSERT_TRUE(runUntil(rig, [&] { return gun.gunState == Gun::kReady && rig.gameTime() > gun.timefire + gun.FireRate; }));
        gun.Shoot();
    }
    ASSERT_EQ(gun.AmmoIn, 0);
    ASSERT_TRUE(runUntil(rig, [&] { return gun.gunState == Gun::kBoltCycle; }));
    ASSERT_TRUE(runUntil(rig, [&] { return gun.gunState == Gun::kReady; }));
    EXPECT_EQ(gun.AmmoIn, 2);
    // The bolt takes a cartridge from the magazine, so a full 10 here shows that the set-up
    // refilled it.
    EXPECT_EQ(gun.Clip, 10);
    rig.frames(3);
    EXPECT_EQ(gun.gunState, Gun::kReady) << "full again: no second bolt cycle";
    EXPECT_EQ(rig.h.log().count(engine::log::Level::Error), 0);
}

// Shot, bolt start, bolt end, reload start and reload end are one-shots on the rifle's source.
TEST(RifleSound, EveryStepOfTheCyclePlaysItsOneShotWhenItHasAClip) {
    // The second run leaves the sounds unset: the cycle must go through the same states and play
    // nothing.
    for (bool withClips : {true, false}) {
        SCOPED_TRACE(withClips ? "with clips" : "without clips");
        RigOptions options;
        options.audio = true;
        RifleRig rig(options);
        Gun& gun = *rig.gun;
        if (withClips) {
            // Ten seconds of silence each, so nothing finishes during the test.
            auto clip = [](const char* name) {
                return std::make_shared<const engine::AudioClip>(name, 8000, 1, std::vector<std::int16_t>(80000));
            };
            gun.SoundGunFire = clip("fire");
            gun.SoundBoltStart = clip("bolt start");
            gun.SoundBoltEnd = clip("bolt end");
            gun.SoundReloadStart = clip("reload start");
            gun.SoundReloadEnd = clip("reload end");
        }
        settle(rig);
        // Nothing finishes during the test, so the count only grows and each step should add
        // exactly one.
        const auto played = [&] { return gun.audiosource->oneShotCount(); };
        // The rig never assigns this field, so the gun must have found its source by itself while
        // settling.
        ASSERT_TRUE(gun.audiosource);
        gun.Shoot();
        EXPECT_EQ(played(), withClips ? 1 : 0);
        ASSERT_TRUE(runUntil(rig, [&] { return gun.gunState == Gun::kBoltCycle; }));
        EXPECT_EQ(played(), withClips ? 2 : 0);
        ASSERT_TRUE(runUntil(rig, [&] { return gun.gunState == Gun::kReady; }));
        EXPECT_EQ(played(), withClips ? 3 : 0);
        // Reload is ignored in any other state, so the wait for kReady above has to come first.
        gun.Reload();
        rig.frames(1);
        EXPECT_EQ(played(), withClips ? 4 : 0);
        ASSERT_TRUE(runUntil(rig, [&] { return gun.gunState == Gun::kReady; }));
        EXPECT_EQ(played(), withClips ? 5 : 0);
    }
}

} // namespace
} // namespace rifle_test
