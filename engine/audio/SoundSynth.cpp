/*
 * Turns tone and noise descriptions into mono 16-bit clips held in memory. Both generators take
 * the same path: a shared range check, a frame count, then a loop that multiplies a raw sample in
 * -1..1 by the volume and the envelope gain and converts it to PCM. A tone reads its raw sample
 * from a running phase, noise from a seeded generator. No state survives from one call to the
 * next.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kMaxSeconds = 60.0f;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;

bool finite(float v) { return std::isfinite(v); }

// The first failing test wins, so one call logs at most one field. NaN compares false with
// everything and would slip past plain range tests, hence the finite check on each float.
bool checkCommon(float seconds, float volume, const Envelope& e, int rate, const std::string& name) {
    const char* bad = nullptr;
    if (!finite(seconds) || seconds <= 0.0f || seconds > kMaxSeconds) bad = "seconds";
    else if (rate < kMinRate || rate > kMaxRate) bad = "sampleRate";
    else if (!finite(volume) || volume < 0.0f || volume > 1.0f) bad = "volume";
    else if (!finite(e.attack) || e.attack < 0.0f) bad = "attack";
    else if (!finite(e.decay) || e.decay < 0.0f) bad = "decay";
    else if (!finite(e.release) || e.release < 0.0f) bad = "release";
    else if (!finite(e.sustain) || e.sustain < 0.0f || e.sustain > 1.0f) bad = "sustain";
    if (bad) log::error(cat("sound \"", name, "\": ", bad, " is out of range; no clip made"));
    return bad == nullptr;
}

std::size_t frameCount(float seconds, int rate) {
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * rate));
}

// Scaling by 32767 keeps both ends inside the 16-bit range: 1.0 gives 32767 and -1.0 gives -32767.
// Without the clamp a louder value would not fit.
std::int16_t toPcm(float v) { return static_cast<std::int16_t>(std::lround(clamp(v, -1.0f, 1.0f) * 32767.0f)); }

float wave(Waveform w, double phase) {
    // phase in cycles, 0..1
    switch (w) {
    case Waveform::Sine: return static_cast<float>(std::sin(phase * 2.0 * 3.14159265358979323846));
    case Waveform::Square: return phase < 0.5 ? 1.0f : -1.0f;
    // Rises from -1 to 1 over the first half cycle and falls back over the second: phase 0.25
    // gives 0, 0.5 gives 1, 0.75 gives 0.
    case Waveform::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Waveform::Sawtooth: return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

} // namespace

// A zero attack or decay never reaches its division, because its time test is then false. With
// attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 gives 1 - 0.5 * 0.5 = 0.75. The release
// multiplies that result, so it also fades a sound too short to reach its sustain.
float Envelope::gain(float t, float seconds) const {
    float g = sustain;
    if (t < attack) g = t / attack;
    else if (t < attack + decay) g = 1.0f + (sustain - 1.0f) * ((t - attack) / decay);
    const float untilEnd = seconds - t;
    if (release > 0.0f && untilEnd < release) g *= clamp01(untilEnd / release);
    return g;
}

AudioClipRef synthTone(const ToneSpec& spec, const std::string& name, const std::string& key) {
    if (!checkCommon(spec.seconds, spec.volume, spec.envelope, spec.sampleRate, name)) return nullptr;
    const float nyquist = static_cast<float>(spec.sampleRate) * 0.5f;
    const float end = spec.endFrequency == 0.0f ? spec.frequency : spec.endFrequency;
    // The sweep is linear, so checking its two ends covers every frequency between them.
    for (float f : {spec.frequency, end}) {
        if (!finite(f) || f <= 0.0f || f >= nyquist) {
            log::error(cat("sound \"", name, "\": frequency ", f, " Hz is out of range (0..", nyquist, " Hz); no clip made"));
            return nullptr;
        }
    }
    const std::size_t n = frameCount(spec.seconds, spec.sampleRate);
    std::vector<std::int16_t> samples(n);
    double phase = 0.0;
    const double rate = spec.sampleRate;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / rate);
        samples[i] = toPcm(wave(spec.wave, phase) * spec.volume * spec.envelope.gain(t, spec.seconds));
        // Accumulated phase keeps a sweep free of clicks.
        const double f = spec.frequency + (end - spec.frequency) * (static_cast<double>(i) / static_cast<double>(n));
        // Each frame adds f / rate cycles, and dropping the whole part keeps the phase in the 0..1
        // range that wave() expects.
        phase += f / rate;
        phase -= std::floor(phase);
    }
    return std::make_shared<AudioClip>(name, spec.sampleRate, 1, std::move(samples), key);
}

AudioClipRef synthNoise(const NoiseSpec& spec, const std::string& name, const std::string& key) {
    if (!checkCommon(spec.seconds, spec.volume, spec.envelope, spec.sampleRate, name)) return nullptr;
    const std::size_t n = frameCount(spec.seconds, spec.sampleRate);
    std::vector<std::int16_t> samples(n);
    Random random(spec.seed);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(static_cast<double>(i) / spec.sampleRate);
        samples[i] = toPcm(random.range(-1.0f, 1.0f) * spec.volume * spec.envelope.gain(t, spec.seconds));
    }
    return std::make_shared<AudioClip>(name, spec.sampleRate, 1, std::move(samples), key);
}

} // namespace engine
