// A shot in the heaviest level of the mission scene, with every service of the game running:
// the bullet's launch (its creation and first update: the launch ray and the prediction of its
// arc over DetectorLength one-metre steps), and one physics step of a bullet in flight.
// Run from a Release build:
//   build/release/bench/bench_BulletBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/host/GameHost.h"
#include "bench/MissionBenchHost.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/enemies/soldier/DamageManager.h"
#include "game/weapon/AS_Bullet.h"
#include "game/weapon/SoldierHitZone.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHeaviestLevel = 36;
constexpr int kSoldiers = 45;
constexpr engine::Vec3 kMuzzleHeight{0, 1.6f, 0};

/// The mission scene at its heaviest level, headless, with every service of the game, 45
/// soldiers around the start and a falling bullet template.
class ShotScene {
public:
    ShotScene() {
        engine::log::setPrintLevel(engine::log::Level::Warning);
        m_folder = bench::scratchFolder("bullet");
        m_settings = test::settingsAtLevel(m_folder, kHeaviestLevel);
        m_host = test::missionHost(*m_settings);
        if (!m_host) return;
        if (!runtime().loadSceneNow(game::core::kMissionScene)) return;
        m_host->run(5);
        const engine::SceneObject* start = scene().findWithTag(game::core::kTagPlayer);
        m_muzzle = (start ? start->transform().position() : engine::Vec3{}) + kMuzzleHeight;
        placeSoldiers();
        makeBulletTemplate();
        m_host->run(3);
        m_world = runtime().system<engine::PhysicsWorld>();
        m_ready = m_world != nullptr;
    }
    ~ShotScene() {
        m_host.reset();
        std::filesystem::remove_all(m_folder);
    }

    bool ready() const { return m_ready; }
    engine::Runtime& runtime() { return m_host->runtime(); }
    engine::Scene& scene() { return runtime().scene(); }
    engine::PhysicsWorld& world() { return *m_world; }
    engine::Vec3 muzzle() const { return m_muzzle; }
    const engine::SceneObject& bulletTemplate() const { return *m_bullet; }
    const std::vector<engine::SceneObject*>& soldiers() const { return m_soldiers; }
    bool modelledSoldiers() const { return m_modelled; }

    /// Runs frames (destroyed bullets are freed at their end).
    void frames(int n) { m_host->run(n); }

    /// A heading from the muzzle (yaw in degrees) along which nothing stands for `metres`.
    engine::Vec3 clearHeading(float metres, bool zonesOnly) {
        for (float yaw = 0.0f; yaw < 360.0f; yaw += 1.0f) {
            const engine::Vec3 d{std::sin(yaw * engine::kDegToRad), 0.0f, std::cos(yaw * engine::kDegToRad)};
            const auto hits = world().raycastAll(m_muzzle, d, metres);
            bool clear = true;
            for (const engine::RaycastHit& h : hits)
                if (!zonesOnly || h.collider->object().getComponent<game::weapon::AS_BulletHiter>()) clear = false;
            if (clear) return d;
        }
        return engine::Vec3::forward();
    }

private:
    void placeSoldiers() {
        engine::Random random(45);
        const engine::SceneObject* model = bench::templateNamed(scene(), "Soldier4");
        m_modelled = model != nullptr;
        for (int i = 0; i < kSoldiers; ++i) {
            // Ahead of the start, 20 to 320 m out, within 60 degrees either side.
            const float distance = random.range(20.0f, 320.0f), yaw = random.range(-60.0f, 60.0f) * engine::kDegToRad;
            const engine::Vec3 at = m_muzzle - kMuzzleHeight + engine::Vec3{std::sin(yaw), 0, std::cos(yaw)} * distance;
            engine::SceneObject& s = model ? scene().instantiate(*model, at, engine::Quat::fromEuler(0, random.range(0.0f, 360.0f), 0))
                                           : simpleSoldier(at);
            m_soldiers.push_back(&s);
        }
    }

    /// A head and a body with their zones, for a scene that has no soldier template yet.
    engine::SceneObject& simpleSoldier(engine::Vec3 at) {
        engine::SceneObject& root = scene().createObject("Soldier(Clone)");
        root.setActive(false);
        root.transform().setPosition(at);
        root.addComponent<game::enemies::soldier::DamageManager>();
        engine::SceneObject& body = scene().createObject("Body", &root);
        body.transform().setLocalPosition({0, 0.74f, 0});
        auto* capsule = body.addComponent<engine::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.48f;
        body.addComponent<game::weapon::Hit_Body>();
        engine::SceneObject& head = scene().createObject("Head", &root);
        head.transform().setLocalPosition({0, 1.62f, 0});
        head.addComponent<engine::SphereCollider>()->radius = 0.14f;
        head.addComponent<game::weapon::Hit_Head>();
        root.setActive(true);
        return root;
    }

    void makeBulletTemplate() {
        if (const engine::SceneObject* shipped = bench::templateNamed(scene(), "Bullet");
            shipped && shipped->getComponent<game::weapon::AS_Bullet>()) {
            m_bullet = shipped;
        } else {
            engine::SceneObject& made = scene().createTemplate("Bullet");
            made.setTag("Bullet");
            made.addComponent<engine::SphereCollider>()->radius = 0.03f;
            made.addComponent<engine::Rigidbody>();
            made.addComponent<game::weapon::AS_Bullet>();
            m_bullet = &made;
        }
        // The prediction path: the shot falls.
        if (auto* body = m_bullet->getComponent<engine::Rigidbody>()) body->useGravity = true;
    }

    std::filesystem::path m_folder;
    std::unique_ptr<engine::platform::SettingsStore> m_settings;
    std::unique_ptr<app::GameHost> m_host;
    engine::PhysicsWorld* m_world = nullptr;
    const engine::SceneObject* m_bullet = nullptr;
    std::vector<engine::SceneObject*> m_soldiers;
    engine::Vec3 m_muzzle;
    bool m_modelled = false;
    bool m_ready = false;
};

ShotScene& shotScene() {
    static ShotScene scene;
    return scene;
}

/// From creating the bullet to the end of its first update (the launch ray, then the arc
/// prediction). Arg 0: along a heading with no hit zone, so all 2000 steps run; arg 1: at a
/// soldier, locked where the arc meets him.
void BM_BulletLaunch(benchmark::State& state) {
    ShotScene& s = shotScene();
    if (!s.ready()) {
        state.SkipWithError("the mission scene did not load");
        return;
    }
    engine::Vec3 aim;
    if (state.range(0) == 0) {
        aim = s.clearHeading(2000.0f, true);
    } else {
        const engine::SceneObject* target = s.soldiers().front();
        for (const engine::SceneObject* soldier : s.soldiers())
            if (distance(soldier->transform().position(), s.muzzle()) > 150.0f) {
                target = soldier;
                break;
            }
        aim = (target->transform().position() + engine::Vec3{0, 1.1f, 0} - s.muzzle()).normalized();
    }
    const engine::Quat facing = engine::Quat::lookRotation(aim);
    int locked = 0, shots = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        engine::SceneObject& bullet = s.scene().instantiate(s.bulletTemplate(), s.muzzle(), facing);
        auto* b = bullet.getComponent<game::weapon::AS_Bullet>();
        if (!b) {
            state.SkipWithError("the bullet template has no AS_Bullet");
            break;
        }
        b->onFirstUpdate(); // what the frame's first-update step runs for it
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        locked += b->targetLocked ? 1 : 0;
        ++shots;
        s.scene().destroyNow(bullet);
        if (shots % 16 == 0) s.frames(1); // frees what was destroyed; no bullet ever flies
    }
    state.counters["locked"] = shots ? static_cast<double>(locked) / shots : 0.0;
    state.counters["soldier_templates"] = s.modelledSoldiers() ? 1.0 : 0.0;
    state.SetLabel(state.range(0) == 0 ? "no zone on the arc: 2000 steps" : "at a soldier 150+ m out");
}
BENCHMARK(BM_BulletLaunch)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

/// One physics step with a bullet in flight: its own step (homing, the ray over the stretch
/// flown, the per-step look-ahead) and the physics world's step, which sweeps the fast body
/// through triggers and solids. Arg 0 is the same world step with no bullet: the difference is
/// what a flying bullet costs.
void BM_BulletInFlight(benchmark::State& state) {
    ShotScene& s = shotScene();
    if (!s.ready()) {
        state.SkipWithError("the mission scene did not load");
        return;
    }
    const bool withBullet = state.range(0) == 1;
    const float step = s.runtime().clock().physicsStep();
    // A lane where the bullet meets nothing for its 20 steps, so it flies the whole time.
    const engine::Vec3 aim = s.clearHeading(20.0f * 790.0f * step + 40.0f, false);
    engine::SceneObject* bullet = nullptr;
    game::weapon::AS_Bullet* b = nullptr;
    auto launch = [&] {
        if (bullet) {
            s.scene().destroyNow(*bullet);
            s.frames(1); // frees it; the next bullet is made after the frame, so no frame runs it
        }
        bullet = &s.scene().instantiate(s.bulletTemplate(), s.muzzle(), engine::Quat::lookRotation(aim));
        b = bullet->getComponent<game::weapon::AS_Bullet>();
        if (!b) return false;
        b->LifeTime = 1000.0f;
        b->onFirstUpdate();
        return true;
    };
    if (withBullet && !launch()) {
        state.SkipWithError("the bullet template has no AS_Bullet");
        return;
    }
    int steps = 0;
    for (auto _ : state) {
        if (b) b->runningmMagnitude = 790.0f * step; // what its frame callback writes
        const auto begin = Clock::now();
        if (b) b->onPhysicsStep();
        s.world().physicsStep(s.runtime(), step);
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        if (b && (++steps % 20 == 0 || b->destroyed)) launch();
    }
    if (bullet) s.scene().destroyNow(*bullet);
    s.frames(1);
    state.SetLabel(withBullet ? "with a bullet in flight" : "no bullet");
}
BENCHMARK(BM_BulletInFlight)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
