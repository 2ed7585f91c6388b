/*
 * Sends invalid values to physics queries, character moves and collider fields and checks both the
 * outcome and the log. The first test is a table run against one shared world: each entry makes a
 * bad request, reports whether the right result came out, and names a log fragment that must
 * appear exactly once. Objects added by one entry stay in the scene for the later ones. The second
 * test shows that a refused collider is not lost, since correcting its field brings it into the
 * world.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Infinity is refused as a direction or a displacement but accepted as a ray length, as the last
// check of the table test shows.
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

// Every bad request gives its documented result and one log line; none of them crashes.
TEST(PhysicsBadInput, QueriesMovesAndShapesRefuseCleanly) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        // Centred at z = 5 and 1 deep, so its near face is at z = 4.5. The walker stands off to
        // the side, clear of the rays.
        test::box(s, "wall", {0, 0, 5}, {2, 2, 1});
        SceneObject& w = s.createObject("walker");
        w.transform().setPosition({-5, 0, 0});
        w.addComponent<CharacterController>();
    });
    PhysicsWorld& world = *h.world;
    CharacterController& cc = *h.scene().findByName("walker")->getComponent<CharacterController>();
    // The action returns a bool rather than asserting, so that the loop can report a failure under
    // the case's label.
    struct Case {
        const char* label;
        std::function<bool()> act; // true when the documented result came out
        const char* logFragment;
    };
    // The lambdas only run in the loop below, in this order, and capture the harness by reference.
    const Case cases[] = {
        {"NaN ray origin", [&] { return world.raycastAll({kNaN, 0, 0}, {0, 0, 1}, 10.0f).empty(); }, "refused: no hit"},
        {"infinite ray direction", [&] { return !world.raycast({0, 0, 0}, {0, 0, kInf}, 10.0f); }, "refused: no hit"},
        {"zero-length direction", [&] { return !world.raycast({0, 0, 0}, {0, 0, 0}, 10.0f); }, "refused: no hit"},
        {"NaN distance", [&] { return !world.raycast({0, 0, 0}, {0, 0, 1}, kNaN); }, "refused: no hit"},
        {"negative distance", [&] { return !world.raycast({0, 0, 0}, {0, 0, 1}, -1.0f); }, "refused: no hit"},
        {"negative overlap radius", [&] { return world.overlapSphere({0, 0, 5}, -1.0f).empty(); }, "refused: nothing found"},
        {"NaN displacement", [&] {
             // The position is read before the move because a NaN that got through would spread
             // into the transform and stay there.
             const Vec3 before = cc.transform().position();
             cc.move({kNaN, 0, 0});
             return cc.transform().position() == before && cc.velocity() == Vec3{};
         }, "not moved"},
        {"infinite displacement", [&] {
             const Vec3 before = cc.transform().position();
             cc.move({0, -kInf, 0});
             return cc.transform().position() == before;
         }, "not moved"},
        {"zero-size box", [&] {
             SceneObject& o = h.scene().createObject("flatBox");
             o.addComponent<BoxCollider>()->size = {1, 0, 1};
             h.headless.frames(1); // fields set after adding are taken up by the next step
             // The ray runs from z = -1 to z = 1 and stops well short of the wall, so a hit could
             // only come from the flat box.
             return !o.getComponent<BoxCollider>()->inWorld() && !world.raycast({0, 0, -1}, {0, 0, 1}, 2.0f);
         }, "'flatBox': field size"},
        {"negative sphere radius", [&] {
             SceneObject& o = h.scene().createObject("badBall");
             o.addComponent<SphereCollider>()->radius = -1.0f;
             h.headless.frames(1);
             return !o.getComponent<SphereCollider>()->inWorld();
         }, "'badBall': field radius"},
        {"height grid of the wrong size", [&] {
             SceneObject& o = h.scene().createObject("badGround");
             auto* t = o.addComponent<TerrainCollider>();
             t->heights = {0, 1, 2};
             // Rebuilds the shape at once, so this case needs no frame step before its check.
             t->refreshShape();
             return !t->inWorld();
         }, "'badGround': field heights"},
        {"height grid whose sample count overflows an int", [&] {
             SceneObject& o = h.scene().createObject("hugeGround");
             auto* t = o.addComponent<TerrainCollider>();
             t->columns = 100000;
             t->rows = 100000;
             t->refreshShape();
             // 100000 x 100000 is 10^10, while an int ends near 2.1 x 10^9. Seeing the full
             // product in the log proves that it was computed in a wider type and did not wrap.
             return !t->inWorld() && h.headless.log().count("columns x rows is 10000000000") == 1;
         }, "'hugeGround': field heights"},
        {"zero mass", [&] {
             SceneObject& o = h.scene().createObject("weightless");
             // Zero mass is handled differently from a bad shape: the body still takes part, and
             // its downward velocity after one step shows that gravity acts on it.
             o.transform().setPosition({20, 0, 0});
             o.addComponent<SphereCollider>();
             o.addComponent<Rigidbody>()->mass = 0.0f;
             h.headless.frames(1);
             return o.getComponent<Rigidbody>()->velocity().y < 0.0f;
         }, "'weightless': field mass"},
    };
    for (const Case& c : cases) {
        // Cleared before every case, since the fragment "refused: no hit" is shared by several and
        // the count must be exactly one.
        h.headless.log().clear();
        EXPECT_TRUE(c.act()) << c.label;
        EXPECT_EQ(h.headless.log().count(c.logFragment), 1) << c.label;
    }
    // The world still works afterwards.
    EXPECT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, kInf));
}

TEST(PhysicsBadInput, RejectedColliderJoinsOnceItsFieldsAreFixed) {
    test::PhysicsHarness h;
    h.load([](Scene& s) { test::box(s, "crate", {0, 0, 5}, {0, 0, 0}); });
    auto* box = h.scene().findByName("crate")->getComponent<BoxCollider>();
    // Three steps with the same bad size: the refusal must be remembered, or each step would log
    // it again.
    h.headless.frames(3);
    EXPECT_EQ(h.headless.log().count("'crate': field size"), 1) << "logged once, not every step";
    // Only the field is changed. The next step notices it and builds the shape without an explicit
    // refresh.
    box->size = {1, 1, 1};
    h.headless.frames(1);
    EXPECT_TRUE(box->inWorld());
    EXPECT_TRUE(h.world->raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
}
