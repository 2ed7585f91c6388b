// The ad manager's frame step (its banner, interstitial and interval counters and a table of 20
// pending timed callbacks), with the host bridge and the desktop host behind it. Run from a
// Release build:
//   build/bench/bench/bench_AdManagerBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/core/Log.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ADManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using game::ads::ADManager;

/// The manager's object with the children it looks up at start.
ADManager& addManager(engine::Scene& s, game::ads::gnhw area) {
    engine::SceneObject& root = s.createObject("ADManager");
    auto* manager = root.addComponent<ADManager>();
    manager->Locale_area = area;
    engine::SceneObject& canvas = s.createObject("Canvas_AD", &root);
    s.createObject("Image", &canvas);
    engine::SceneObject& test = s.createObject("ADTest", &canvas);
    for (const char* name :
         {"native", "nativeImg", "InsertTest", "bannerTest", "videoTest", "InsertVideo", "gameCenterDialog"})
        s.createObject(name, &test).addComponent<engine::ui::RectTransform>();
    return *manager;
}

/// Argument 0: an overseas build (a timed interstitial every minute as well), 1: a domestic one.
void BM_AdManagerFrameWith20TimedCallbacks(benchmark::State& state) {
    engine::log::setPrinting(false);
    engine::RuntimeOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    engine::Runtime runtime(options);
    engine::platform::DesktopHostOptions host;
    host.adType = 2;
    runtime.addSystem(
        std::make_unique<engine::platform::HostBridge>(std::make_unique<engine::platform::DesktopHost>(host)));
    ADManager* manager = nullptr;
    const auto area = state.range(0) == 0 ? game::ads::gnhw::EN : game::ads::gnhw::CN;
    runtime.setSceneBuilder(0, "ads", [&](engine::Scene& s) { manager = &addManager(s, area); });
    runtime.loadSceneNow(0);
    runtime.step();
    int ran = 0;
    for (int i = 0; i < 20; ++i)
        manager->setTimeOut(game::ads::AdAction("pending " + std::to_string(i), [&ran] { ++ran; }), 1e9f);
    for (auto _ : state) manager->onFrame();
    benchmark::DoNotOptimize(ran);
    if (manager->timedCallbacks().size() != 20) state.SkipWithError("the callbacks did not stay pending");
    engine::log::setPrinting(true);
}
BENCHMARK(BM_AdManagerFrameWith20TimedCallbacks)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
