#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>

namespace engine {

/// Attack, decay, sustain, release: the loudness shape of a generated sound. Times in
/// seconds; `sustain` is the level (0..1) held between the decay and the release, which ends
/// exactly at the end of the sound.
struct Envelope {
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.0f;

    /// Gain at `t` seconds into a sound lasting `seconds`.
    float gain(float t, float seconds) const;
};

enum class Waveform { Sine, Square, Triangle, Sawtooth };

/// A pitched sound, optionally sweeping linearly from `frequency` to `endFrequency` (Hz).
struct ToneSpec {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;
    /// 0: no sweep.
    float endFrequency = 0.0f;
    float seconds = 1.0f;
    /// Peak amplitude, 0..1 of full scale.
    float volume = 1.0f;
    Envelope envelope;
    int sampleRate = 44100;
};

/// White noise from a seeded generator (the same seed gives the same samples everywhere).
struct NoiseSpec {
    float seconds = 1.0f;
    float volume = 1.0f;
    Envelope envelope;
    std::uint64_t seed = 1;
    int sampleRate = 44100;
};

/// Generated mono clips for effects the game does not ship as files. Both return null and log
/// one line naming `name` and the bad value when the description is out of range: seconds
/// not in (0, 60], sample rate not in 8000..192000 Hz, a frequency not below half the sample
/// rate, volume not in 0..1, negative envelope times, sustain not in 0..1.
AudioClipRef synthTone(const ToneSpec& spec, const std::string& name, const std::string& key = {});
AudioClipRef synthNoise(const NoiseSpec& spec, const std::string& name, const std::string& key = {});

} // namespace engine
