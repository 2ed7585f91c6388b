#pragma once

#include "engine/scene/FieldType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory: signed 16-bit PCM, one or two interleaved channels. Clips are
/// immutable once made and shared between the sources that play them; the audio system
/// uploads a clip to the sound device the first time it is played. Any thread may read a
/// clip, but clips are made on the main thread.
class AudioClip {
public:
    /// `samples` holds frames × channels values; `channels` is 1 or 2, `sampleRate` in Hz.
    /// `key` is how the clip was asked for (a file path or a generator description) and is
    /// what scene dumps write back.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples, std::string key = {});

    const std::string& name() const { return m_name; }
    const std::string& key() const { return m_key; }
    /// True when `key` is a generator description (JSON) rather than a file path.
    bool generated() const { return !m_key.empty() && m_key.front() == '{'; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    /// Sample frames (one value per channel each).
    std::size_t frames() const { return m_samples.size() / static_cast<std::size_t>(m_channels); }
    /// Length in seconds at pitch 1.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(m_sampleRate); }
    const std::vector<std::int16_t>& samples() const { return m_samples; }
    /// A number no other clip of this process has; the device's buffer cache is keyed by it.
    std::uint64_t id() const { return m_id; }

private:
    std::string m_name;
    std::string m_key;
    int m_sampleRate;
    int m_channels;
    std::vector<std::int16_t> m_samples;
    std::uint64_t m_id;
};

/// How components hold clips: shared, possibly empty ("no sound").
using AudioClipRef = std::shared_ptr<const AudioClip>;

/// Scene files hold a clip as its key: a path string, a generator object, or null for none
/// (see ClipLibrary). Defined in ClipLibrary.cpp.
template <>
struct FieldCodec<AudioClipRef> {
    static const FieldType& type();
};

} // namespace engine
