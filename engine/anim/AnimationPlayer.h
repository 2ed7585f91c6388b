#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Which clips a play or cross-fade stops.
enum class PlayMode { StopSameLayer, StopAll };

/// When a queued clip starts.
enum class QueueMode {
    /// Once every clip of the player has stopped (a looping clip never does by itself).
    CompleteOthers,
    /// At once, as play().
    PlayNow,
};

/// What a model needs to pose itself from one playing clip.
struct ClipPose {
    const AnimationClip* clip = nullptr;
    /// Seconds into the clip's key frames: wrapped for a looping clip, held at the end for a
    /// clamped one.
    float sampleTime = 0.0f;
    float normalizedTime = 0.0f;
    /// 0..1; the model blends the clips of a layer by these and lays higher layers over lower.
    float weight = 0.0f;
};

/// Plays an object's named clips: play, cross-fade, queue, stop, and time, speed and weight
/// per clip, for game logic and for the model that is posed from it.
///
/// Timing: clip state advances in this component's frame callback (frame order step 4) by the
/// game frame time, so bullet time and pauses slow it with the rest of the game; a clip started
/// earlier in the frame has advanced by one frame when later components read it, and a
/// component after the player on the same object sees this frame's times. Clip events are
/// called at the end of that callback, after every clip has advanced. An inactive object's
/// player does not advance.
///
/// Missing clips: every call naming a clip the player does not hold does nothing and returns
/// false (or 0 for times, lengths, speeds and weights); the first such call per name logs one
/// line naming the object and the clip. Non-finite fade times, times and speeds are refused
/// the same way. Main thread only.
class AnimationPlayer : public Component {
public:
    static constexpr float kDefaultFade = 0.3f;

    static void describe(TypeBuilder<AnimationPlayer>& type);

    // --- fields ---------------------------------------------------------------------------
    std::vector<AnimationClip> clips;
    /// The clip play() starts and playAutomatically plays.
    std::string defaultClip;
    /// Plays the default clip whenever the player becomes enabled on an active object.
    bool playAutomatically = true;
    /// For the renderer: keep posing the model while nobody sees it. Clip time always advances,
    /// seen or not, so game logic never depends on what is on screen.
    bool animateOffScreen = false;

    // --- playing --------------------------------------------------------------------------
    /// Starts `name` from its beginning at full weight and stops the other clips of its layer
    /// (or all of them).
    bool play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    /// Plays the default clip; false when there is none.
    bool play();
    /// Blends to `name` over `fadeSeconds`: it fades in (starting from its beginning unless it
    /// is already playing) while the other clips of its layer (or all) fade out and stop.
    /// Calling it every frame keeps the fade going without restarting the clip.
    bool crossFade(std::string_view name, float fadeSeconds = kDefaultFade, PlayMode mode = PlayMode::StopSameLayer);
    /// Plays `name` once the clips now playing have ended (see QueueMode). Queued clips start
    /// one after another; stop() empties the queue.
    bool playQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
    /// Stops and rewinds every clip, and drops the queue.
    void stop();
    /// Stops and rewinds `name`.
    bool stop(std::string_view name);

    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    bool hasClip(std::string_view name) const;
    /// Adds a clip, replacing one with the same name.
    void addClip(AnimationClip clip);
    void setDefaultClip(std::string name) { defaultClip = std::move(name); }

    // --- per clip ---------------------------------------------------------------------------
    /// Length in seconds at speed 1.
    float length(std::string_view name) const;
    /// Playback rate of the clip's time (initially the clip's own `speed`).
    float speed(std::string_view name) const;
    bool setSpeed(std::string_view name, float speed);
    /// Seconds played since the clip started (it keeps counting through loops).
    float clipTime(std::string_view name) const;
    bool setClipTime(std::string_view name, float seconds);
    /// time / length: 1 is one full play.
    float normalizedTime(std::string_view name) const;
    bool setNormalizedTime(std::string_view name, float t);
    float weight(std::string_view name) const;
    /// Every playing clip with its weight and sample time, in clip order.
    std::vector<ClipPose> pose() const;

    void onEnable() override;
    void onFrame() override;

private:
    struct State {
        std::string name;
        float time = 0.0f;
        float speed = 1.0f;
        float weight = 0.0f;
        float targetWeight = 0.0f;
        float fadeRate = 0.0f; // weight per second
        bool playing = false;
    };
    struct Fired {
        std::string operation;
        Value argument;
    };

    void playOperation(const std::string& name) { play(name); }
    void crossFadeOperation(const std::string& name) { crossFade(name); }
    void stopOperation() { stop(); }
    void playDefaultOperation() { play(); }

    int indexOf(std::string_view name) const;
    /// Index of the clip, reporting a missing one once; -1 when missing.
    int require(std::string_view name, const char* what) const;
    void syncStates() const;
    State& state(int index) const { return m_states[static_cast<std::size_t>(index)]; }
    void start(int index, PlayMode mode, bool rewind);
    void halt(State& s);
    void advance(int index, float dt, std::vector<Fired>& fired);
    void collectEvents(const AnimationClip& clip, float from, float to, bool inclusiveEnd, std::vector<Fired>& fired) const;
    void runQueue();

    mutable std::vector<State> m_states;
    std::deque<std::string> m_queue;
    mutable std::set<std::string, std::less<>> m_reported;
};

} // namespace engine
