#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Vec.h"
#include "engine/scene/System.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

struct AudioOptions {
    AudioDeviceChoice device = AudioDeviceChoice::Default;
    /// Output rate of the loopback device, in Hz.
    int loopbackRate = 44100;
    /// On the loopback device, mix each frame's worth of sound (its unscaled length) at the
    /// start of the next frame, so clips end and one-shots finish as they would on a speaker.
    bool advanceLoopback = true;
    /// Keep what the loopback device mixed, for tests (see captured()).
    bool capture = false;
    /// Sounds that can play at once; further starts are dropped with one log line.
    int maxVoices = 96;
};

/// What one playing sound needs from its source. Gain 0..1, pitch as a rate multiplier,
/// position in world metres (ignored when `relative`), distances in metres.
struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool relative = false;
    Vec3 position;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

/// Sound for the runtime over OpenAL Soft: owns the device, the clip buffers uploaded to it
/// and a pool of voices (OpenAL sources) that AudioSource components play on; follows the
/// enabled AudioListener; holds the global listener pause.
///
/// Frame hooks: beginFrame mixes the previous frame on the loopback device and lets sources
/// drop finished one-shots (a temporary point sound removes its object there); endFrame
/// pushes every source's fields (pitch, volume, loop, position) and the listener's pose to
/// the device, so values written by game code anywhere in a frame take effect together.
/// Add it to the runtime before the first scene loads. Main thread only.
class AudioSystem final : public System {
public:
    /// Most sound, in seconds, the loopback device mixes for one frame. After a longer frame
    /// (a machine that slept, a debugger stop) sound goes on from where it was instead of
    /// catching up on the whole gap.
    static constexpr double kMaxMixSeconds = 60.0;

    explicit AudioSystem(AudioOptions options = {});
    ~AudioSystem() override;

    /// False when no device opened at all; every source is then silent and never playing.
    bool hasDevice() const { return m_device != nullptr; }
    bool loopback() const { return m_device && m_device->loopback(); }
    int sampleRate() const { return m_device ? m_device->sampleRate() : 0; }

    /// The global listener pause: true pauses every sound, one-shots included; false resumes
    /// exactly those it paused. While paused, play() starts a source held (it is heard when
    /// the pause ends) and one-shots and point sounds are dropped, so lifting the pause never
    /// releases a burst of stale effects.
    void setPaused(bool paused);
    bool paused() const { return m_paused; }

    /// Gain on everything heard, 0 (silent) .. 1 (as mixed, the default); applied to the
    /// listener at the end of the frame. Values outside are clamped, not-a-number reads 1.
    void setMasterVolume(float volume);
    float masterVolume() const { return m_masterVolume; }

    /// Loopback only: mixes `frames` more stereo frames now and returns them (interleaved,
    /// floats). Playback moves forward by that much. Empty on other devices.
    std::vector<float> mix(int frames);
    /// What beginFrame mixed since the last clear, when AudioOptions::capture is on.
    const std::vector<float>& captured() const { return m_captured; }
    void clearCaptured() { m_captured.clear(); }

    /// Voices in use (main clips and one-shots), for tests and the debug overlay.
    int activeVoices() const;

    void beginFrame(Runtime& runtime) override;
    void endFrame(Runtime& runtime) override;

    // --- for AudioSource and AudioListener -----------------------------------------------------
    using VoiceId = std::uint32_t;
    /// Starts `clip` on a free voice (held paused when `held`); 0 when none is free or the
    /// clip is empty.
    VoiceId startVoice(const AudioClipRef& clip, const VoiceParams& params, bool held);
    void updateVoice(VoiceId voice, const VoiceParams& params);
    /// The owner's own pause, independent of the global one.
    void setVoicePaused(VoiceId voice, bool paused);
    /// Playing or paused, not yet finished.
    bool voiceActive(VoiceId voice);
    /// Stops the voice and returns it to the pool; the id is dead afterwards.
    void releaseVoice(VoiceId voice);
    /// Pushes the values of several voices at once (between begin and end).
    void beginBatch();
    void endBatch();
    void attach(AudioSource& source);
    void detach(AudioSource& source);
    void attach(AudioListener& listener);
    void detach(AudioListener& listener);

private:
    struct Voice {
        unsigned source = 0; // ALuint
        bool inUse = false;
        bool ownerPaused = false;
        bool heldByPause = false;
        AudioClipRef clip;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0; // ALuint
    };

    Voice* voice(VoiceId id);
    unsigned bufferFor(const AudioClipRef& clip);
    void applyParams(unsigned source, const VoiceParams& params);
    void syncListener();
    void purgeBuffers();

    AudioOptions m_options;
    float m_masterVolume = 1.0f;
    std::unique_ptr<AudioDevice> m_device;
    std::vector<Voice> m_voices;
    std::unordered_map<std::uint64_t, Buffer> m_buffers;
    std::vector<AudioSource*> m_sources;
    std::vector<AudioListener*> m_listeners;
    std::vector<float> m_captured;
    std::vector<float> m_scratch;
    double m_pendingFrames = 0.0;
    std::uint64_t m_frames = 0;
    std::uint64_t m_sourceDetaches = 0;
    bool m_paused = false;
    bool m_saidVoicesFull = false;
    bool m_saidNoListener = false;
    bool m_deferred = false;
};

} // namespace engine
