// Frame cost and scene loading. Run from a Release build:
//   build/release/bench/bench_SceneBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneDescription.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Measures what a frame costs with many components, and what a scene load costs as a whole, in its
// parse and in its rebuild. The loads share one generated JSON scene: sceneText() writes it,
// bigSceneFile() saves it once per process, and the bench:: types must be registered before it is
// loaded. main() takes the memory figure first, then runs the benchmarks and deletes the file.
struct Ticking : engine::Component {
    void onFrame() override {}
    void onPhysicsStep() override {}
};
struct Idle : engine::Component {};

// The names given in describe() are the keys sceneText() writes under "fields", so the two must
// change together. onFirstUpdate() gives the first step after a load real work to do.
struct Mover : engine::Component {
    float speed = 1.0f;
    engine::Vec3 offset;
    static void describe(engine::TypeBuilder<Mover>& t) { t.field("speed", &Mover::speed).field("offset", &Mover::offset); }
    void onFirstUpdate() override { speed += 1.0f; }
};
struct Label : engine::Component {
    int count = 0;
    std::string text;
    static void describe(engine::TypeBuilder<Label>& t) { t.field("count", &Label::count).field("text", &Label::text); }
};
struct Link : engine::Component {
    engine::Ref<engine::SceneObject> target;
    static void describe(engine::TypeBuilder<Link>& t) { t.field("target", &Link::target); }
};

// Called by several benchmarks in one process, so adding the same name again has to be harmless.
void registerBenchTypes() {
    auto& r = engine::Registry::global();
    r.add<Mover>("bench::Mover");
    r.add<Label>("bench::Label");
    r.add<Link>("bench::Link");
}

engine::RuntimeOptions fixedOptions() {
    engine::RuntimeOptions o;
    o.fixedFrameTime = 0.02f;
    o.physicsStep = 0.02f;
    return o;
}

void BM_FrameWith10kTickingComponents(benchmark::State& state) {
    engine::Runtime rt(fixedOptions());
    rt.setSceneBuilder(0, "ticking", [&](engine::Scene& s) {
        for (int i = 0; i < 10000; ++i) s.createObject("t").addComponent<Ticking>();
        // Components without callbacks must not cost anything per frame.
        for (int i = 0; i < state.range(0); ++i) s.createObject("i").addComponent<Idle>();
    });
    rt.loadSceneNow(0);
    // Takes the first frame, with its one-time work, out of the timing.
    rt.step();
    for (auto _ : state) rt.step();
}
BENCHMARK(BM_FrameWith10kTickingComponents)->Arg(0)->Arg(50000)->Unit(benchmark::kMicrosecond);

std::string sceneText(int objects) {
    std::ostringstream out;
    out << R"({"format": "sniper-scene", "version": 1, "name": "big", "objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) out << ",\n";
        // Objects stand on a grid 100 wide: object 250 is at x = 50, z = 2. Links jump about the
        // file, o1 to o7919 and o2 to o5838, so many targets come later than the link itself. 7919
        // shares no factor with 10,000, so at that size each object is the target of exactly one
        // link.
        out << R"({"id": "o)" << i << R"(", "name": "Object )" << i << R"(", "position": [)" << i % 100 << ", 0, "
            << i / 100 << R"(], "components": [{"type": "bench::Mover", "fields": {"speed": 2.5, "offset": [1, 2, 3]}},)"
            << R"({"type": "bench::Label", "fields": {"count": )" << i << R"(, "text": "soldier"}},)"
            << R"({"type": "bench::Link", "fields": {"target": {"object": "o)" << (i * 7919) % objects << R"("}}}]})";
    }
    out << "]}";
    return out.str();
}

std::filesystem::path bigSceneFile() {
    // The static runs the lambda on the first call only; later calls return the same path. The
    // temporary stream closes at the end of its statement, so the file is complete before anyone
    // reads it.
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / ("sniper-bench-scene-" + std::to_string(::getpid()) + ".json");
        std::ofstream(path) << sceneText(10000);
        return path;
    }();
    return file;
}

// VmHWM is the highest resident size so far, in kB. substr(6) drops the label, and stol skips the
// blanks and stops at the unit. Gives 0 where the file or the line is missing.
long peakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

long currentRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// On Linux, writing 5 here lowers VmHWM to the present resident size.
void resetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Parse, build and first update of 10,000 objects with 3 components each, from the file.
void BM_LoadSceneFile10kObjects(benchmark::State& state) {
    registerBenchTypes();
    const auto file = bigSceneFile();
    for (auto _ : state) {
        state.PauseTiming();
        // A new runtime for each iteration, so no description cached by an earlier load can spare
        // it the parse.
        auto rt = std::make_unique<engine::Runtime>(fixedOptions());
        rt->setSceneFile(0, file);
        state.ResumeTiming();
        if (!rt->loadSceneNow(0)) state.SkipWithError("load failed");
        rt->step();
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneFile10kObjects)->Unit(benchmark::kMillisecond)->Iterations(10);

/// The same load once in a fresh process, before anything else has grown the heap: the peak
/// resident memory it adds above what the process held before.
void reportLoadPeakMemory() {
    registerBenchTypes();
    const auto file = bigSceneFile();
    auto rt = std::make_unique<engine::Runtime>(fixedOptions());
    rt->setSceneFile(0, file);
    const long baseline = currentRssKb();
    // Without this the peak could still be the one from generating the scene text in
    // bigSceneFile().
    resetPeakRss();
    rt->loadSceneNow(0);
    rt->step();
    const long peak = peakRssKb();
    std::printf("loading 10,000 objects: peak memory %.1f MB above the process baseline\n",
                static_cast<double>(peak - baseline) / 1024.0);
}

// The parse alone, from text in memory: the part of a load that a reload skips.
void BM_ParseSceneText10kObjects(benchmark::State& state) {
    registerBenchTypes();
    const std::string text = sceneText(10000);
    for (auto _ : state) {
        auto result = engine::SceneDescription::parse(text, "big.json");
        benchmark::DoNotOptimize(result.description);
        state.PauseTiming();
        // Freed while the clock is stopped, so that destroying the description does not count as
        // parsing.
        result = {};
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ParseSceneText10kObjects)->Unit(benchmark::kMillisecond)->Iterations(10);

// A reload: the old scene goes and the same one is built again from the cached description.
void BM_RebuildFromParsedDescription(benchmark::State& state) {
    registerBenchTypes();
    engine::Runtime rt(fixedOptions());
    rt.setSceneFile(0, bigSceneFile());
    // The untimed first load does the parse; the loop then times taking down the old scene and
    // building the next, without a step.
    rt.loadSceneNow(0);
    for (auto _ : state) rt.loadSceneNow(0);
}
BENCHMARK(BM_RebuildFromParsedDescription)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    engine::log::setPrinting(false);
    // Must stay ahead of the benchmarks: memory they leave in the heap could be reused by the load
    // and hide part of its cost.
    reportLoadPeakMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(bigSceneFile());
    return 0;
}
