#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
std::uint64_t nextClipId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples, std::string key)
    : m_name(std::move(name)), m_key(std::move(key)), m_sampleRate(sampleRate), m_channels(channels == 2 ? 2 : 1),
      m_samples(std::move(samples)), m_id(nextClipId()) {
    // A stereo clip with an odd value count would read past its end when uploaded.
    if (m_channels == 2 && m_samples.size() % 2 != 0) m_samples.pop_back();
}

} // namespace engine
