// Hot paths of the physics world: the bullet's all-hit rays, its trajectory prediction, a
// crowd of character controllers on a height field, and a whole step of a busy fight (bullets
// swept through the city, hit zones following their soldiers).

#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace {

// Four of the benchmarks start from a World: it registers the physics components, adds a
// PhysicsWorld to a Runtime, loads one of two scenes built in code and takes one step before
// timing starts. Their loops then drive the physics directly, so the rest of the runtime's frame
// stays out of the figures. The load benchmark makes its own runtime inside the loop and borrows
// only the static city builder. Fixed seeds repeat the same layout from run to run.
struct World {
    Runtime runtime{RuntimeOptions{1, 0.02f, 0.02f, nullptr}};
    PhysicsWorld* physics = nullptr;
    std::vector<CharacterController*> walkers;

    // The order matters: the component types and the physics system must be there before the scene
    // is loaded, and the walkers can be collected only afterwards. The pointers in `walkers`
    // belong to the scene, so loading it again would leave them dangling.
    explicit World(bool terrain) {
        registerPhysicsComponents(Registry::global());
        physics = &runtime.addSystem(std::make_unique<PhysicsWorld>());
        runtime.setSceneBuilder(0, "bench", [this, terrain](Scene& s) { terrain ? buildTerrain(s) : buildCity(s); });
        runtime.loadSceneNow(0);
        for (auto* w : runtime.scene().findComponents<CharacterController>()) walkers.push_back(w);
        runtime.step();
    }

    // 2,000 crates and walls over 200 m x 200 m, with 100 soldiers' capsules among them.
    void buildCity(Scene& s) { buildCityInto(s); }
    static void buildCityInto(Scene& s) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-100.0f, 100.0f), size(0.5f, 4.0f);
        for (int i = 0; i < 2000; ++i) {
            SceneObject& o = s.createObject("static");
            o.transform().setPosition({pos(rng), size(rng), pos(rng)});
            o.addComponent<BoxCollider>()->size = {size(rng), size(rng), size(rng)};
        }
        // Carries on with the same generator after 2,000 x 6 draws, so changing the number of
        // statics also moves the walkers.
        addWalkers(s, rng, 1.0f);
    }

    void buildTerrain(Scene& s) {
        SceneObject& g = s.createObject("ground");
        g.transform().setPosition({-100, 0, -100});
        auto* t = g.addComponent<TerrainCollider>();
        t->columns = t->rows = 129;
        // 129 samples a side make 128 cells of 200 / 128 = 1.5625 m. Rows follow z: x = 3, z = 2
        // is sample 2 * 129 + 3 = 261.
        t->heights.resize(129 * 129);
        for (int z = 0; z < 129; ++z)
            for (int x = 0; x < 129; ++x) t->heights[z * 129 + x] = 2.0f * std::sin(x * 0.15f) * std::cos(z * 0.11f);
        t->size = {200, 1, 200};
        std::mt19937 rng(7);
        addWalkers(s, rng, 4.0f);
    }

    static void addWalkers(Scene& s, std::mt19937& rng, float y) {
        std::uniform_real_distribution<float> pos(-40.0f, 40.0f);
        for (int i = 0; i < 100; ++i) {
            SceneObject& o = s.createObject("soldier");
            o.transform().setPosition({pos(rng), y, pos(rng)});
            o.addComponent<CharacterController>();
        }
    }

    // Each walker heads one radian further round than the one before it, and turns as `t` grows.
    // With `t` rising by 0.02 a step, 0.08 m a step is 4 m/s round a circle of 4 m radius; the
    // 0.05 m downward keeps it pressed to the ground.
    void moveAll(float t) {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            const float a = t + float(i);
            walkers[i]->move({0.08f * std::cos(a), -0.05f, 0.08f * std::sin(a)});
        }
    }
};

void BM_RaycastAll40m(benchmark::State& state) {
    World w(false);
    std::vector<RaycastHit> hits;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-60.0f, 60.0f), dir(-1.0f, 1.0f);
    std::vector<std::pair<Vec3, Vec3>> rays;
    for (int i = 0; i < 256; ++i) rays.push_back({{pos(rng), 1.5f, pos(rng)}, Vec3{dir(rng), dir(rng) * 0.05f, dir(rng)}});
    std::size_t i = 0, total = 0;
    for (auto _ : state) {
        // The mask wraps the index because 256 is a power of two: after ray 255 comes ray 0.
        const auto& r = rays[i++ & 255];
        total += w.physics->raycastAll(r.first, r.second, 40.0f, hits, 0xD3FFFFEBu);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/ray"] = double(total) / double(state.iterations());
}
BENCHMARK(BM_RaycastAll40m);

void BM_TrajectoryPrediction2000Steps(benchmark::State& state) {
    World w(false);
    const Vec3 g = w.physics->gravity();
    for (auto _ : state) {
        Vec3 p{-90, 1.5f, -90}, v = Vec3{0.7f, 0.02f, 0.7f}.normalized() * 790.0f;
        // One over the starting speed, 1/790 s, so a step covers about 1 m and 2,000 steps about 2
        // km.
        const float dt = 1.0f / v.length();
        int found = 0;
        for (int step = 0; step < 2000; ++step) {
            // Needs the velocity from before this step's gravity: updating `v` first would add 1.5
            // g dt² of fall instead of 0.5.
            const Vec3 next = p + v * dt + g * (0.5f * dt * dt);
            v += g * dt;
            // A hit is only counted and the flight goes on, so an iteration costs 2,000 casts
            // whatever stands in the way.
            if (w.physics->raycast(p, next - p, 1.0f)) ++found;
            p = next;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_TrajectoryPrediction2000Steps)->Unit(benchmark::kMicrosecond);

void BM_CharacterControllers100PerStep(benchmark::State& state) {
    World w(true);
    float t = 0.0f;
    for (auto _ : state) {
        w.moveAll(t);
        w.physics->physicsStep(w.runtime, 0.02f);
        t += 0.02f;
    }
}
BENCHMARK(BM_CharacterControllers100PerStep)->Unit(benchmark::kMicrosecond);

// One physics step of the city with 8 bullets in flight (16 m a step, swept against triggers
// and solids) and 100 hit-zone boxes that follow their soldiers every step.
void BM_CityStepWithBulletsAndMovingZones(benchmark::State& state) {
    World w(false);
    Scene& s = w.runtime.scene();
    std::vector<SceneObject*> zones, bullets;
    for (CharacterController* c : w.walkers) {
        SceneObject& z = s.createObject("zone");
        z.transform().setPosition(c->object().transform().position() + Vec3{0, 0.5f, 0});
        z.addComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.4f};
        zones.push_back(&z);
    }
    for (int i = 0; i < 8; ++i) {
        SceneObject& b = s.createObject("bullet");
        b.addComponent<SphereCollider>()->radius = 0.02f;
        b.addComponent<Rigidbody>()->useGravity = false;
        bullets.push_back(&b);
    }
    int step = 0;
    for (auto _ : state) {
        if (step % 10 == 0) // a fresh volley every 10 steps, across the city
            for (std::size_t i = 0; i < bullets.size(); ++i) {
                // Ten steps of 0.02 s at 800 m/s are 160 m, from x = -80 to 80. The velocity is
                // set again because a hit may have changed it.
                bullets[i]->transform().setPosition({-80.0f, 1.5f, -70.0f + 20.0f * float(i)});
                bullets[i]->getComponent<Rigidbody>()->setVelocity({800, 0, 0});
            }
        for (std::size_t i = 0; i < zones.size(); ++i) {
            // Nothing calls move() in this benchmark, so this small circle is what changes the
            // zones' positions each step.
            const float a = 0.02f * float(step) + float(i);
            zones[i]->transform().setPosition(w.walkers[i]->object().transform().position() +
                                              Vec3{0.1f * std::cos(a), 0.5f, 0.1f * std::sin(a)});
        }
        w.physics->physicsStep(w.runtime, 0.02f);
        ++step;
    }
}
BENCHMARK(BM_CityStepWithBulletsAndMovingZones)->Unit(benchmark::kMicrosecond);

// Building the city (2,000 statics, 100 capsules) with N loose crates, each a body: what a
// level load spends in the physics world. Should grow with N, not with N x objects.
void BM_LoadCityWithCrates(benchmark::State& state) {
    registerPhysicsComponents(Registry::global());
    const int crates = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Made and destroyed inside the timed loop, so the teardown counts as well as the load.
        Runtime runtime{RuntimeOptions{1, 0.02f, 0.02f, nullptr}};
        runtime.addSystem(std::make_unique<PhysicsWorld>());
        runtime.setSceneBuilder(0, "bench", [crates](Scene& s) {
            World::buildCityInto(s);
            for (int i = 0; i < crates; ++i) {
                SceneObject& o = s.createObject("crate");
                // 40 crates to a row, 4 m apart: crate 85 is column 5 of row 2, at x = -60, z =
                // -72.
                o.transform().setPosition({float(i % 40) * 4.0f - 80.0f, 6.0f, float(i / 40) * 4.0f - 80.0f});
                o.addComponent<BoxCollider>();
                o.addComponent<Rigidbody>();
            }
        });
        runtime.loadSceneNow(0);
        benchmark::DoNotOptimize(runtime.scene().roots().size());
    }
}
BENCHMARK(BM_LoadCityWithCrates)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
