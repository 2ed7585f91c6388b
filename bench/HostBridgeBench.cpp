// The game's road to the phone's SDK through the JNI backend, into a Java VM started in this
// process with our Java test host (host/java): a static call with a Chinese string argument (the
// ad manager's toasts and placement ids), a static call without arguments (the banner request
// every 15 s) and an activity query. The Java methods do nothing, so what is measured is the
// road: the bridge, the cached lookups, the UTF-16 string, the call and the exception check.
// The log line counts prove that no call failed.

#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/jni/EmbeddedJvm.h"
#include "engine/platform/jni/JniHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::platform::HostArg;
using engine::platform::HostBridge;

constexpr const char* kBridgeClass = "com.sniper.testhost.TestBridge";

// The VM, an activity and a bridge over the JNI backend, made once for the whole program.
struct JavaHost {
    JavaHost() {
        std::string why;
        const std::vector<std::string> options = {"-XX:-UsePerfData"};
        engine::platform::EmbeddedJvm* jvm = engine::platform::EmbeddedJvm::start(SNIPER_HOST_CLASSES, options, why);
        if (!jvm) fail("no Java VM: " + why);
        void* activity = jvm->newObject("com.sniper.testhost.TestActivity", {}, why);
        if (!activity) fail(why);
        engine::platform::JniHostSetup setup;
        setup.javaVm = jvm->javaVm();
        setup.activity = activity;
        setup.bridgeClass = kBridgeClass;
        auto backend = engine::platform::JniHost::create(setup);
        jvm->deleteObject(activity);
        if (!backend) fail("the JNI backend did not start");
        bridge = std::make_unique<HostBridge>(std::move(backend));
    }
    [[noreturn]] static void fail(const std::string& why) {
        engine::log::error(why);
        std::exit(1);
    }
    std::unique_ptr<HostBridge> bridge;
};

JavaHost& javaHost() {
    static JavaHost host;
    return host;
}

void BM_StaticCallChineseText(benchmark::State& state) {
    HostBridge& bridge = *javaHost().bridge;
    const std::vector<HostArg> args = {std::string("成功获得奖励：狙击手第12关 🎮")};
    int failed = 0;
    for (auto _ : state) failed += bridge.callStatic(kBridgeClass, "quiet", args) ? 0 : 1;
    state.counters["failed"] = failed;
}
BENCHMARK(BM_StaticCallChineseText);

void BM_StaticCallNoArguments(benchmark::State& state) {
    HostBridge& bridge = *javaHost().bridge;
    int failed = 0;
    for (auto _ : state) failed += bridge.callStatic(kBridgeClass, "quietly") ? 0 : 1;
    state.counters["failed"] = failed;
}
BENCHMARK(BM_StaticCallNoArguments);

void BM_ActivityQuery(benchmark::State& state) {
    HostBridge& bridge = *javaHost().bridge;
    int failed = 0;
    for (auto _ : state) {
        const std::optional<int> adType = bridge.activityInt("getGGtype");
        failed += adType ? 0 : 1;
        benchmark::DoNotOptimize(adType);
    }
    state.counters["failed"] = failed;
}
BENCHMARK(BM_ActivityQuery);

} // namespace

BENCHMARK_MAIN();
