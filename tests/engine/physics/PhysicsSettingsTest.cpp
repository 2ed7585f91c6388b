/*
 * Loads a scene from JSON text whose settings component changes gravity and switches off
 * collisions between two layers, then watches a crate fall through the ground to prove that the
 * simulation obeys. Loading a second scene without settings must bring back the defaults.
 */
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/SceneDescription.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A crate on layer 8 dropped onto ground on layer 9; the settings come from a scene file.
const char* kScene = R"({"format": "sniper-scene", "version": 1, "objects": [
  {"name": "Physics", "components": [{"type": "PhysicsSettings", "fields": {
     "gravity": [0, -5, 0], "ignoredLayerPairs": [[8, 9], [3, 40], [1.5, 2]]}}]},
  {"name": "ground", "layer": 9, "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
  {"name": "crate", "layer": 8, "position": [0, 2, 0],
   "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]})";

} // namespace

TEST(PhysicsSettings, SceneFileSetsGravityAndLayerPairsUntilTheSceneEnds) {
    test::PhysicsHarness h;
    auto parsed = SceneDescription::parse(kScene, "mission.json");
    ASSERT_TRUE(parsed.description) << (parsed.errors.empty() ? "" : parsed.errors.front());
    // The builder captures parsed by reference, so parsed has to outlive the load below.
    h.headless.runtime().setSceneBuilder(1, "mission", [&](Scene& s) { parsed.description->build(s); });
    ASSERT_TRUE(h.headless.runtime().loadSceneNow(1));
    EXPECT_EQ(h.world->gravity(), (Vec3{0, -5, 0}));
    // The file lists the pair as 8, 9; asking for 9, 8 shows that the order does not matter.
    EXPECT_FALSE(h.world->layersCollide(9, 8));
    EXPECT_TRUE(h.world->layersCollide(8, 8));
    // The entries [3, 40] and [1.5, 2] are each reported once by index, and the valid pair before
    // them still applies.
    EXPECT_EQ(h.headless.log().count("ignoredLayerPairs[1]"), 1);
    EXPECT_EQ(h.headless.log().count("ignoredLayerPairs[2]"), 1);
    h.headless.frames(50); // one second
    SceneObject& crate = *h.scene().findByName("crate");
    // With working ground the 1 m crate would rest with its centre at 0.5. Falling freely from 2
    // for a second at 5 m/s² takes it to about -0.5.
    EXPECT_LT(crate.transform().position().y, 0.0f) << "fell through the ground";
    // 50 steps of 0.02 s at -5 m/s² add up to -5 m/s, which shows the file's gravity is used
    // instead of the default.
    EXPECT_NEAR(crate.getComponent<Rigidbody>()->velocity().y, -5.0f, 0.2f);

    // The next scene has no settings: it starts from the defaults.
    h.load([](Scene& s) { s.createObject("empty"); });
    EXPECT_EQ(h.world->gravity(), (Vec3{0, -9.81f, 0}));
    EXPECT_TRUE(h.world->layersCollide(8, 9));
}
