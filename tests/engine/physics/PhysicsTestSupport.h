/*
 * Shared groundwork for the physics tests: a runtime without a window that has a physics world
 * added, a helper that places boxes, and a component that records callbacks as text. A test
 * creates a harness, loads a scene through it, advances frames on its headless member and then
 * queries the world or reads the logs.
 */
#pragma once

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "tests/support/Headless.h"

#include <string>
#include <vector>

namespace test {

/// A headless runtime with a physics world, the physics components registered.
struct PhysicsHarness {
    PhysicsHarness() {
        // Runs for each harness against the one global registry, so registering the same
        // components repeatedly has to be harmless.
        engine::registerPhysicsComponents(engine::Registry::global());
        world = &headless.runtime().addSystem(std::make_unique<engine::PhysicsWorld>());
    }
    engine::Scene& scene() { return headless.scene(); }
    void load(std::function<void(engine::Scene&)> build) { headless.load(std::move(build)); }

    Headless headless;
    // Borrowed: the runtime inside headless owns the world, so the pointer is good only while the
    // harness lives.
    engine::PhysicsWorld* world = nullptr;
};

// Takes the centre and the full edge lengths: at y = -0.5 with height 1 the top face is at y = 0.
// The object is returned so that callers can turn it, parent it or add components.
inline engine::SceneObject& box(engine::Scene& scene, const std::string& name, engine::Vec3 at, engine::Vec3 size,
                                int layer = 0, bool trigger = false) {
    engine::SceneObject& o = scene.createObject(name);
    o.transform().setPosition(at);
    o.setLayer(layer);
    auto* c = o.addComponent<engine::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
}

/// Writes every physics callback its object receives as "event:other" lines.
class EventLog : public engine::Component {
public:
    std::vector<std::string> events;
    void onTriggerEnter(engine::Collider& other) override { events.push_back("enter:" + other.object().name()); }
    void onTriggerStay(engine::Collider& other) override { events.push_back("stay:" + other.object().name()); }
    void onTriggerLeave(engine::Collider& other) override { events.push_back("leave:" + other.object().name()); }
    void onCollision(const engine::Collision& c) override { events.push_back("hit:" + c.collider->object().name()); }
    // Matches the complete line, name included, so "enter:crate" does not count "enter:crate2".
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& s : events) n += s == e;
        return n;
    }
};

} // namespace test
