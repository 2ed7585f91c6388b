// One frame of the player rig: look and mover, input controller, holder, rifle and scope
// display, on the real mission scene with the sticks held. Run from a Release build:
//   build/release/bench/bench_WeaponBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "app/host/GameHost.h"
#include "bench/MissionBenchHost.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/InputAxes.h"
#include "game/core/SceneNames.h"
#include "game/core/SettingsKeys.h"
#include "game/weapon/Gun.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

/// The rig without drawing, sound, physics or UI systems: what is left of a frame is the
/// components' own work (and the mission's few, measured on their own in MissionBench).
void BM_PlayerRigFrame(benchmark::State& state) {
    engine::log::setPrintLevel(engine::log::Level::Warning);
    const auto folder = bench::scratchFolder("weapon");
    auto settings = test::settingsAtLevel(folder, 1);
    settings->setInt(game::core::kCurrentSniper, 4);
    engine::RuntimeOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.settings = settings.get();
    engine::Runtime rt(options);
    auto& input = rt.addSystem(std::make_unique<engine::Input>());
    input.setMapping(game::core::desktopInputMapping());
    rt.setSceneFile(game::core::kMissionScene, SNIPER_MISSION_SCENE);
    if (!rt.loadSceneNow(game::core::kMissionScene)) state.SkipWithError("the mission scene did not load");
    rt.runFrames(10);
    auto* rifle = rt.scene().findComponent<game::weapon::Gun>();
    if (!rifle) state.SkipWithError("no rifle in the scene");
    if (state.range(0) == 1) rifle->Zoom();
    input.setAxis(game::core::kAxisLookX, 0.3f);
    input.setAxis(game::core::kAxisLookY, -0.2f);
    input.setAxis(game::core::kAxisVertical, 1.0f);
    rt.runFrames(30);
    for (auto _ : state) rt.step();
    state.SetLabel(state.range(0) == 1 ? "scoped" : "unscoped");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayerRigFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
