// Main-thread cost of sound per frame: 32 looping sources whose pitch changes every frame (as the
// rifle and the props do under bullet time), with a listener, in a runtime stepping 60 fps frames.
//   BM_Audio32SourcesPitchEveryFrame/0: mixing left to the device (a real sound card mixes on its
//     own thread), so this is what game code and the audio system cost the main thread.
//   BM_Audio32SourcesPitchEveryFrame/1: headless, mixing into the loopback device on the main
//     thread as well.
// Run from a Release build: bench_AudioBench --benchmark_repetitions=10 --benchmark_report_aggregates_only
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

/// A 60 fps runtime with a loopback sound system; null (the benchmark skipped) without a device.
engine::AudioSystem* addLoopbackAudio(benchmark::State& state, engine::Runtime& runtime, bool advanceLoopback) {
    engine::log::setPrinting(false);
    engine::AudioOptions audioOptions;
    audioOptions.device = engine::AudioDeviceChoice::Loopback;
    audioOptions.advanceLoopback = advanceLoopback;
    auto& audio = runtime.addSystem(std::make_unique<engine::AudioSystem>(audioOptions));
    if (audio.hasDevice()) return &audio;
    state.SkipWithError("no loopback device");
    return nullptr;
}

engine::RuntimeOptions sixtyFps() {
    engine::RuntimeOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    return options;
}

void BM_Audio32SourcesPitchEveryFrame(benchmark::State& state) {
    engine::Runtime runtime(sixtyFps());
    const bool mixing = state.range(0) != 0;
    engine::AudioSystem* system = addLoopbackAudio(state, runtime, mixing);
    if (!system) return;
    engine::AudioSystem& audio = *system;
    std::vector<engine::AudioSource*> sources;
    runtime.setSceneBuilder(0, "bench", [&](engine::Scene& scene) {
        scene.createObject("Camera").addComponent<engine::AudioListener>();
        for (int i = 0; i < 32; ++i) {
            engine::ToneSpec spec;
            spec.frequency = 200.0f + 20.0f * static_cast<float>(i);
            spec.seconds = 1.0f;
            spec.volume = 0.05f;
            engine::SceneObject& o = scene.createObject("Emitter");
            o.transform().setPosition({static_cast<float>(i % 8) * 3.0f, 0.0f, static_cast<float>(i / 8) * 3.0f});
            auto* s = o.addComponent<engine::AudioSource>();
            s->clip = engine::synthTone(spec, "bench");
            s->loop = true;
            s->play();
            sources.push_back(s);
        }
    });
    runtime.loadSceneNow(0);
    int frame = 0;
    for (auto _ : state) {
        const float pitch = 0.5f + 0.5f * static_cast<float>(frame % 60) / 60.0f;
        for (engine::AudioSource* s : sources) s->pitch = pitch;
        runtime.step();
        ++frame;
    }
    if (audio.activeVoices() != 32) state.SkipWithError("sources stopped playing");
    state.SetLabel(mixing ? "with loopback mixing" : "device mixes elsewhere");
}
BENCHMARK(BM_Audio32SourcesPitchEveryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A level full of emitters that are silent most of the time (props, guards' radios): the frame
// cost of sources that are enabled but not playing, per frame.
void BM_AudioIdleSources(benchmark::State& state) {
    engine::Runtime runtime(sixtyFps());
    if (!addLoopbackAudio(state, runtime, false)) return;
    runtime.setSceneBuilder(0, "bench", [&](engine::Scene& scene) {
        scene.createObject("Camera").addComponent<engine::AudioListener>();
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            auto* s = scene.createObject("Prop").addComponent<engine::AudioSource>();
            s->playOnAwake = false;
        }
    });
    runtime.loadSceneNow(0);
    for (auto _ : state) runtime.step();
}
BENCHMARK(BM_AudioIdleSources)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
