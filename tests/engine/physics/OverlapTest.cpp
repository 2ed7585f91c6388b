// The sphere overlap decides boxes, spheres and capsules in closed form and leaves other shapes
// to Bullet; both must agree on where a shape begins (a box's corner is exact here, where
// Bullet's own test rounds it by its collision margin).
#include "engine/core/Quat.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> found(PhysicsWorld& world, Vec3 centre, float radius) {
    std::vector<std::string> out;
    for (const Collider* c : world.overlapSphere(centre, radius)) out.push_back(c->object().name());
    std::sort(out.begin(), out.end());
    return out;
}

// Each case puts the probe just inside and just outside a shape's surface: a box turned 45
// degrees (its corner), a scaled sphere, a capsule lying on its side (its cap), a body's two
// children (each reported as its own collider), a mesh (Bullet's path).
TEST(PhysicsOverlap, ShapesBeginExactlyWhereTheyAre) {
    test::PhysicsHarness h;
    h.load([](Scene& s) {
        test::box(s, "turned", {0, 0, 0}, {2, 2, 2}).transform().setRotation(Quat::fromEuler({0, 45, 0}));
        SceneObject& ball = s.createObject("ball");
        ball.transform().setPosition({20, 0, 0});
        ball.transform().setLocalScale({2, 2, 2});
        ball.addComponent<SphereCollider>()->radius = 0.5f; // 1 m once scaled
        SceneObject& log = s.createObject("log");
        log.transform().setPosition({40, 0, 0});
        log.transform().setRotation(Quat::fromEuler({0, 0, 90}));
        auto* c = log.addComponent<CapsuleCollider>();
        c->radius = 0.5f;
        c->height = 3.0f; // caps included: lying along x, its tips are 1.5 m either side
        SceneObject& cart = s.createObject("cart");
        cart.transform().setPosition({60, 0, 0});
        cart.addComponent<Rigidbody>()->useGravity = false;
        SceneObject& front = s.createObject("front", &cart);
        front.transform().setLocalPosition({0, 0, 2});
        front.addComponent<BoxCollider>();
        SceneObject& back = s.createObject("back", &cart);
        back.transform().setLocalPosition({0, 0, -2});
        back.addComponent<SphereCollider>();
        SceneObject& ramp = s.createObject("ramp");
        ramp.transform().setPosition({80, 0, 0});
        auto* mesh = ramp.addComponent<MeshCollider>();
        mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
    });
    h.headless.frames(1);
    const float corner = std::sqrt(2.0f); // the turned box's corner on the x axis
    const struct {
        Vec3 centre;
        float radius;
        std::vector<std::string> expected;
    } cases[] = {
        {{corner + 0.5f, 0, 0}, 0.49f, {}}, {{corner + 0.5f, 0, 0}, 0.51f, {"turned"}},
        {{0, 0, 0}, 0.0f, {"turned"}},      {{23, 0, 0}, 1.99f, {}},
        {{23, 0, 0}, 2.01f, {"ball"}},      {{40, 0, 0}, 0.1f, {"log"}},
        {{42.5f, 0, 0}, 0.99f, {}},         {{42.5f, 0, 0}, 1.01f, {"log"}},
        {{40, 1.5f, 0}, 0.99f, {}},         {{40, 1.5f, 0}, 1.01f, {"log"}},
        {{60, 0, 3.5f}, 0.99f, {}},         {{60, 0, 3.5f}, 1.01f, {"front"}},
        {{60, 0, -3.5f}, 1.01f, {"back"}},  {{60, 0, 0}, 1.6f, {"back", "front"}},
        {{80, 0.5f, 0}, 0.49f, {}},         {{80, 0.5f, 0}, 0.51f, {"ramp"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "(" << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << ") r " << c.radius);
        EXPECT_EQ(found(*h.world, c.centre, c.radius), c.expected);
    }
}

} // namespace
