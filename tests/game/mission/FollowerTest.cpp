#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/mission/targetTransform.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

// The follower takes the target's world position each frame, even when the target sits under
// a moved, rotated parent, and keeps its own rotation; with the target gone it stays put.
TEST(Follower, KeepsToTheTargetsWorldPositionOnly) {
    test::Headless h;
    engine::SceneObject* rig = nullptr;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* follower = nullptr;
    h.load([&](engine::Scene& s) {
        rig = &s.createObject("Rig");
        target = &s.createObject("Muzzle", rig);
        target->transform().setLocalPosition({0, 0, 2});
        follower = &s.createObject("Flash");
        follower->transform().setEulerAngles({0, 30, 0});
        follower->addComponent<game::mission::targetTransform>()->trans = &target->transform();
    });
    auto expectAt = [&](engine::Vec3 p) {
        const engine::Vec3 got = follower->transform().position();
        EXPECT_NEAR(got.x, p.x, 1e-4f);
        EXPECT_NEAR(got.y, p.y, 1e-4f);
        EXPECT_NEAR(got.z, p.z, 1e-4f);
        EXPECT_NEAR(follower->transform().eulerAngles().y, 30.0f, 1e-3f);
    };

    h.frames(1);
    expectAt({0, 0, 2});
    rig->transform().setPosition({5, 1, 0});
    rig->transform().setEulerAngles({0, 90, 0});
    h.frames(1);
    expectAt({7, 1, 0}); // forward (Z) of a rig turned 90 degrees about Y points along +X

    h.scene().destroyNow(*target);
    h.frames(2);
    expectAt({7, 1, 0});
}

} // namespace
