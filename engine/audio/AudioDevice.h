#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// How the audio system reaches the sound hardware.
enum class AudioDeviceChoice {
    /// The system's default output; when it cannot be opened (no sound card), the loopback
    /// device instead, said once in the log.
    Default,
    /// Always the loopback device: the game mixes sound on demand into memory (tests, tools).
    Loopback,
};

/// One OpenAL Soft device and its context. The audio system owns it; nothing else calls
/// OpenAL. Main thread only.
class AudioDevice {
public:
    /// Null, with the reason logged, when neither the default nor the loopback device opens.
    static std::unique_ptr<AudioDevice> open(AudioDeviceChoice choice, int loopbackRate);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Makes this device's context the one OpenAL calls act on (a no-op when it already is).
    void makeCurrent();
    bool loopback() const { return m_loopback; }
    /// Output sample rate in Hz.
    int sampleRate() const { return m_rate; }
    const std::string& name() const { return m_name; }
    /// Loopback only: mixes the next `frames` stereo frames (interleaved left, right; floats
    /// in -1..1) and appends them to `out`. Mixing is what moves playback forward.
    void render(int frames, std::vector<float>& out);

private:
    AudioDevice() = default;

    void* m_device = nullptr;  // ALCdevice*
    void* m_context = nullptr; // ALCcontext*
    bool m_loopback = false;
    int m_rate = 44100;
    std::string m_name;
};

} // namespace engine
