#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <cstdint>
#include <vector>

namespace engine {

class Scene;

/// A sound emitter on a scene object: one main clip (play, pause, stop, loop) plus any number
/// of overlapping one-shots, all following the object's world position when `spatial`.
///
/// Fields may be written at any time during a frame; the audio system applies them at the end
/// of the frame (play() and playOneShot() apply the current values at once). Bad values never
/// reach the device: a non-finite pitch or volume keeps the last good value and is logged once
/// per source and field; pitch is clamped to kMinPitch..kMaxPitch and volume to 0..1.
/// Without an AudioSystem in the runtime, or without a device, sources are silent and
/// isPlaying() is false. Main thread only.
class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 16.0f;

    ~AudioSource() override;
    static void describe(TypeBuilder<AudioSource>& type);

    // --- fields ---------------------------------------------------------------------------
    /// The main clip. Replacing it while it plays stops the old one at the end of the frame;
    /// the new one starts with the next play().
    AudioClipRef clip;
    /// 0..1.
    float volume = 1.0f;
    /// Playback rate; 0.5 plays an octave lower and twice as long.
    float pitch = 1.0f;
    bool loop = false;
    /// Starts the clip each time the source becomes enabled on an active object.
    bool playOnAwake = true;
    /// Positioned at the object in the world; off plays the sound flat, at the listener.
    bool spatial = true;
    /// Distances in metres: full volume up to minDistance, then falling off, and no quieter
    /// beyond maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // --- playing --------------------------------------------------------------------------
    /// Starts `clip` from its beginning, replacing the main clip if it was playing. False
    /// when there is no clip or nothing to play on.
    bool play();
    /// Pauses the main clip where it is; one-shots go on.
    void pause();
    /// Resumes the main clip after pause().
    void unPause();
    /// Stops the main clip and every one-shot of this source.
    void stop();
    /// Plays `oneShot` once over whatever else this source plays, at volume × `volumeScale`
    /// and the source's pitch (both followed while it sounds). Dropped while the global
    /// listener pause is on. False when nothing was started.
    bool playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    /// The main clip is playing: started and not finished, stopped or paused by pause(). A
    /// clip held by the global listener pause counts as playing.
    bool isPlaying() const;
    /// One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(m_oneShots.size()); }

    /// A one-off sound at a world point: a temporary object named "One shot audio" with a
    /// spatial source playing `sound` once at `volume`, removed as soon as the sound ends (or at
    /// the end of this frame when nothing could be played). Null when nothing was created
    /// because `sound` is empty.
    static AudioSource* playClipAtPoint(Scene& scene, const AudioClipRef& sound, Vec3 position, float volume = 1.0f);

    void onEnable() override;
    void onDisable() override;

    // --- for the audio system -----------------------------------------------------------------
    /// Pushes changed fields and the pose to the device.
    void sync(AudioSystem& system);
    /// Returns finished one-shots to the pool; true when a temporary source is done.
    bool reap(AudioSystem& system);
    /// The audio system is being destroyed: forget its voices.
    void systemGone();

private:
    struct OneShot {
        AudioSystem::VoiceId voice = 0;
        float scale = 1.0f;
    };

    // play() for messages and scene-bound buttons, which take operations without a result.
    void playOperation() { play(); }
    VoiceParams params(float scale) const;
    void checkFields();
    void releaseAll();

    AudioSystem* m_system = nullptr;
    AudioSystem::VoiceId m_main = 0;
    AudioClipRef m_mainClip;
    bool m_selfPaused = false;
    std::vector<OneShot> m_oneShots;
    bool m_temporary = false;
    bool m_everPlayed = false;
    // What the device was last given, so unchanged sources cost nothing per frame.
    float m_goodPitch = 1.0f;
    float m_goodVolume = 1.0f;
    VoiceParams m_pushed;
    std::uint64_t m_pushedPose = ~0ull;
    bool m_loggedPitch = false;
    bool m_loggedVolume = false;
};

} // namespace engine
