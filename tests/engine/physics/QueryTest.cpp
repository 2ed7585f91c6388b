/*
 * Checks the physics world's ray and sphere queries against scenes whose answers can be worked out
 * by hand. Each test loads a few colliders, asks a question and compares the names, distances,
 * points and normals that come back. Layer masks and the trigger setting decide which colliders
 * may answer, and the tests vary them separately. One test also moves a collider and changes its
 * layer between queries, to see that the answers follow.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// Boxes 1 m deep along +Z at z = 5, 10, 15, 20, 25 on different layers, one of them a trigger.
void corridor(Scene& s) {
    // Each box is 1 m deep, so a ray along +Z meets its front half a metre before the centre: at
    // 4.5, 9.5, 14.5, 19.5 and 24.5.
    test::box(s, "near", {0, 0, 5}, {2, 2, 1}, 0);
    test::box(s, "layer4", {0, 0, 10}, {2, 2, 1}, 4);
    test::box(s, "ignoreRays", {0, 0, 15}, {2, 2, 1}, kIgnoreRaysLayer);
    test::box(s, "sensor", {0, 0, 20}, {2, 2, 1}, 0, true);
    test::box(s, "far", {0, 0, 25}, {2, 2, 1}, 11);
}

// Keeps the order of the hits, so comparing the result with a list checks sorting as well as
// filtering.
std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.collider->object().name());
    return out;
}

} // namespace

TEST(PhysicsQuery, AllHitsAreSortedAndFilteredByMaskAndTriggers) {
    test::PhysicsHarness h;
    h.load(corridor);
    struct Case {
        const char* label;
        std::uint32_t mask;
        QueryTriggers triggers;
        std::vector<std::string> expected;
    };
    // A collider must pass both filters: its layer's bit is set in the mask, and it is solid
    // unless triggers are asked for. In 0xD3FFFFEB bit 4 is clear, which drops "layer4", while bit
    // 11 is set, which keeps "far". An empty mask finds nothing even with triggers on.
    const Case cases[] = {
        {"default mask", kDefaultQueryMask, QueryTriggers::Ignore, {"near", "layer4", "far"}},
        {"default mask with triggers", kDefaultQueryMask, QueryTriggers::Hit, {"near", "layer4", "sensor", "far"}},
        {"bullet hit mask", 0xD3FFFFEBu, QueryTriggers::Ignore, {"near", "far"}},
        {"every layer", kAllLayersMask, QueryTriggers::Ignore, {"near", "layer4", "ignoreRays", "far"}},
        {"camera ignoring layer 11", kDefaultQueryMask & ~layerBit(11), QueryTriggers::Ignore, {"near", "layer4"}},
        {"nothing", 0u, QueryTriggers::Hit, {}},
    };
    for (const Case& c : cases) {
        // The direction is three units long on purpose of the case table: names and order must
        // match those of a unit direction.
        const auto hits = h.world->raycastAll({0, 0, -1}, {0, 0, 3}, 40.0f, c.mask, c.triggers);
        EXPECT_EQ(names(hits), c.expected) << c.label;
        // Starts at the second hit, so lists with no hit or one hit pass without a comparison.
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance) << c.label;
    }
    const auto all = h.world->raycastAll({0, 0, -1}, {0, 0, 1}, 40.0f);
    // Called without a mask or trigger setting, it finds the same three boxes as the first case.
    ASSERT_EQ(all.size(), 3u);
    // From z = -1 to the front face at 4.5.
    EXPECT_NEAR(all[0].distance, 5.5f, 1e-3f);
    EXPECT_NEAR(all[0].point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(all[0].normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(all[0].transform, &h.scene().findByName("near")->transform());
}

TEST(PhysicsQuery, NearestHitAndLength) {
    test::PhysicsHarness h;
    h.load(corridor);
    // Starting at 12 leaves "near" and "layer4" behind. The mask skips "ignoreRays" and the
    // default skips the trigger, so the first hit is the face of "far" at 24.5, 12.5 m away.
    auto hit = h.world->raycast({0, 0, 12}, {0, 0, 1}, 40.0f, 0xD3FFFFEBu);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "far");
    EXPECT_NEAR(hit->distance, 12.5f, 1e-3f);
    // Half a metre too short to reach that face.
    EXPECT_FALSE(h.world->raycast({0, 0, 12}, {0, 0, 1}, 12.0f, 0xD3FFFFEBu));
    // Backwards from between the boxes finds the nearer face of the box behind.
    hit = h.world->raycast({0, 0, 8}, {0, 0, -1}, 40.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "near");
    EXPECT_NEAR(hit->normal.z, 1.0f, 1e-3f);
}

TEST(PhysicsQuery, StaticCollidersFollowTheirTransformAndLayerChanges) {
    test::PhysicsHarness h;
    h.load([](Scene& s) { test::box(s, "wall", {0, 0, 5}, {2, 2, 1}); });
    SceneObject& wall = *h.scene().findByName("wall");
    wall.transform().setPosition({0, 0, 9});
    // The moved wall is queried after a frame has run; its front is then at 9 - 0.5 = 8.5.
    h.headless.frames(1);
    auto hit = h.world->raycast({0, 0, 0}, {0, 0, 1}, 40.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
    wall.setLayer(kIgnoreRaysLayer);
    // No frame runs between the layer change and this query, so the new layer has to count
    // immediately.
    EXPECT_FALSE(h.world->raycast({0, 0, 0}, {0, 0, 1}, 40.0f));
}

TEST(PhysicsQuery, HeightFieldAndMeshGiveOneHitEach) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        SceneObject& ground = s.createObject("ground");
        auto* t = ground.addComponent<TerrainCollider>();
        t->columns = 3;
        t->rows = 3;
        // Three samples across 20 m are 10 m apart, so the fifth value, in the middle row and
        // column, is the point x = 10, z = 10.
        t->heights = {0, 0, 0, 0, 4, 0, 0, 0, 0}; // a peak in the middle
        t->size = {20, 1, 20};
    });
    // A level ray through the peak crosses its surface twice but reports the terrain once.
    const auto hits = h.world->raycastAll({-5, 1, 10}, {1, 0, 0}, 40.0f);
    ASSERT_EQ(hits.size(), 1u);
    // Along z = 10 the ground climbs from 0 at x = 0 to 4 at x = 10, so a ray at height 1 enters
    // at x = 2.5 and would leave at 17.5. The nearer crossing is the one reported.
    EXPECT_LT(hits[0].point.x, 10.0f);
    // Straight down onto the peak: the grid starts at the object's origin.
    auto down = h.world->raycast({10, 10, 10}, {0, -1, 0}, 20.0f);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->point.y, 4.0f, 1e-3f);
}

TEST(PhysicsQuery, OverlapSphereFindsSolidCollidersInRange) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        test::box(s, "close", {2, 0, 0}, {1, 1, 1});
        test::box(s, "edge", {0, 0, 4.4f}, {1, 1, 1}); // face at 3.9 m
        test::box(s, "away", {0, 0, 9}, {1, 1, 1});
        test::box(s, "sensor", {-2, 0, 0}, {1, 1, 1}, 0, true);
        test::box(s, "hidden", {0, 2, 0}, {1, 1, 1}, kIgnoreRaysLayer);
    });
    // "close" begins at 1.5 m and "edge" at 3.9 m, although the centre of "edge" lies outside the
    // sphere; touching the shape is enough. "away" begins at 8.5 m.
    auto found = h.world->overlapSphere({0, 0, 0}, 4.0f);
    std::vector<std::string> n;
    for (Collider* c : found) n.push_back(c->object().name());
    // The names are sorted first because the test does not depend on the order in which an overlap
    // returns its colliders.
    std::sort(n.begin(), n.end());
    EXPECT_EQ(n, (std::vector<std::string>{"close", "edge"}));
    // Opening both filters adds "sensor" and "hidden"; "away" is still out of range.
    EXPECT_EQ(h.world->overlapSphere({0, 0, 0}, 4.0f, kAllLayersMask, QueryTriggers::Hit).size(), 4u);
}

// Rays meet spheres, capsule caps, turned boxes and body parts at their exact surfaces.
TEST(PhysicsQuery, ExactHitsOnPrimitiveShapes) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        SceneObject& ball = s.createObject("ball");
        ball.transform().setPosition({0, 0, 10});
        ball.addComponent<SphereCollider>()->radius = 1.0f;
        SceneObject& post = s.createObject("post");
        post.transform().setPosition({5, 0, 10});
        auto* c = post.addComponent<CapsuleCollider>();
        c->height = 3.0f;
        SceneObject& log = s.createObject("log");
        log.transform().setPosition({-5, 0, 10});
        log.transform().setRotation(Quat::fromEuler({0, 0, 90}));
        log.addComponent<CapsuleCollider>()->height = 3.0f;
        test::box(s, "turned", {10, 0, 10}, {2, 2, 2}).transform().setRotation(Quat::fromEuler({0, 45, 0}));
        SceneObject& crate = s.createObject("crate");
        crate.transform().setPosition({15, 0, 10});
        auto* part = crate.addComponent<BoxCollider>();
        part->center = {0, 2, 0};
        auto* rb = crate.addComponent<Rigidbody>();
        rb->useGravity = false;
    });
    struct Case {
        const char* label;
        Vec3 origin;
        const char* expected; // nullptr: no hit
        float distance;
        Vec3 normal;
    };
    // Cap distances follow from the radius of 0.5. The post's upper cap is centred at y = 1, so a
    // ray at 1.4 is 0.4 off centre and meets the surface sqrt(0.25 - 0.16) = 0.3 before z = 10, at
    // 9.7, with normal (0, 0.4, -0.3) / 0.5. The log's cap is centred at x = -4, so the ray is 0.2
    // off and the depth is sqrt(0.21). The cube turned by 45 degrees points an edge at the ray,
    // sqrt(2) from its centre. A ray that starts inside a shape does not hit it.
    const Case cases[] = {
        {"sphere", {0, 0, 0}, "ball", 9.0f, {0, 0, -1}},
        {"capsule top cap", {5, 1.4f, 0}, "post", 9.7f, {0, 0.8f, -0.6f}},
        {"lying capsule's cap", {-3.8f, 0, 0}, "log", 10.0f - std::sqrt(0.21f), {0.4f, 0, -std::sqrt(0.21f) / 0.5f}},
        {"box edge", {10, 0, 0}, "turned", 10.0f - std::sqrt(2.0f), {-0.7071f, 0, -0.7071f}},
        {"body part off its centre", {15, 2, 0}, "crate", 9.5f, {0, 0, -1}},
        {"a centimetre past the capsule", {5.51f, 0, 0}, nullptr, 0, {}},
        {"from inside the sphere", {0, 0, 10}, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        const auto hit = h.world->raycast(c.origin, {0, 0, 1}, 40.0f);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.label;
            continue;
        }
        ASSERT_TRUE(hit) << c.label;
        EXPECT_EQ(hit->collider->object().name(), c.expected) << c.label;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.label;
        // The length of the difference checks the three components at once, and so the direction
        // and the unit length of the normal.
        EXPECT_NEAR((hit->normal - c.normal).length(), 0.0f, 1e-3f) << c.label;
    }
    // The box sits 2 m above the object's origin and still leads back to the body on that object.
    EXPECT_NE(h.world->raycast({15, 2, 0}, {0, 0, 1}, 40.0f)->collider->attachedRigidbody(), nullptr);
}
