/*
 * Plays, fades and queues named clips by keeping one State per entry of clips, at the same index,
 * and moving it on once a frame. Calls that name a clip turn the name into an index through
 * indexOf(), which first brings the states back in line with the list, so helpers taking an index
 * can rely on the match. Play, fade and stop calls only change State; onFrame() then advances
 * weights and times, collects the events passed, starts a queued clip once nothing plays, and
 * sends the events last.
 */
#include "engine/anim/AnimationPlayer.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// A tiny clip under a long frame would otherwise fire its events thousands of times.
constexpr int kMaxPassesPerFrame = 64;
} // namespace

void AnimationPlayer::describe(TypeBuilder<AnimationPlayer>& type) {
    // The operations go through small wrappers because play and stop are overloaded and a member
    // pointer carries no default arguments. A crossFade made this way therefore takes kDefaultFade
    // seconds and affects the same layer only.
    type.field("clips", &AnimationPlayer::clips)
        .field("defaultClip", &AnimationPlayer::defaultClip)
        .field("playAutomatically", &AnimationPlayer::playAutomatically)
        .field("animateOffScreen", &AnimationPlayer::animateOffScreen)
        .operation("play", &AnimationPlayer::playOperation)
        .operation("playDefault", &AnimationPlayer::playDefaultOperation)
        .operation("crossFade", &AnimationPlayer::crossFadeOperation)
        .operation("stop", &AnimationPlayer::stopOperation);
}

// --- lookup ------------------------------------------------------------------------------

void AnimationPlayer::syncStates() const {
    // Clips are a public field; when scene code edits the list, keep the state of clips that
    // are still there and start the others stopped.
    bool same = m_states.size() == clips.size();
    // Names are compared position by position, so a reordered or renamed clip also forces a
    // rebuild, while edits to length, layer or speed do not.
    for (std::size_t i = 0; same && i < clips.size(); ++i) same = m_states[i].name == clips[i].name;
    if (same) return;
    // Built aside, because the old states are searched by name for every clip until the swap at
    // the end.
    std::vector<State> next(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        auto old = std::find_if(m_states.begin(), m_states.end(), [&](const State& s) { return s.name == clips[i].name; });
        if (old != m_states.end()) {
            next[i] = *old;
        } else {
            next[i].name = clips[i].name;
            // The clip's speed is copied only when its state is created; from then on the state's
            // own speed drives playback, and editing the clip's speed in place has no effect on
            // it.
            next[i].speed = clips[i].speed;
        }
    }
    m_states = std::move(next);
}

int AnimationPlayer::indexOf(std::string_view name) const {
    syncStates();
    // With duplicate names the first clip wins, so later ones cannot be reached by name.
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimationPlayer::require(std::string_view name, const char* what) const {
    const int i = indexOf(name);
    // The insert succeeds only the first time a name is missing, whichever call it was: after a
    // failed play of "Run", a stop of "Run" logs nothing.
    if (i < 0 && m_reported.insert(std::string(name)).second)
        log::warning(cat("animation player on \"", object().name(), "\": ", what, " \"", name,
                         "\": no such clip (later calls for it are ignored silently)"));
    return i;
}

bool AnimationPlayer::hasClip(std::string_view name) const { return indexOf(name) >= 0; }

void AnimationPlayer::addClip(AnimationClip clip) {
    if (const int i = indexOf(clip.name); i >= 0) {
        // The name is unchanged, so the state stays matched: a clip replaced while playing goes on
        // from its present time and weight, and only its speed is taken anew.
        clips[static_cast<std::size_t>(i)] = std::move(clip);
        state(i).speed = clips[static_cast<std::size_t>(i)].speed;
        return;
    }
    clips.push_back(std::move(clip));
    syncStates();
}

// --- playing -----------------------------------------------------------------------------

void AnimationPlayer::halt(State& s) {
    // Speed is left out on purpose of the reset: a rate given by setSpeed() still holds the next
    // time the clip plays.
    s.playing = false;
    s.time = 0.0f;
    s.weight = 0.0f;
    s.targetWeight = 0.0f;
    s.fadeRate = 0.0f;
}

// Indexes m_states directly, so the caller must have synced the states, as require() and indexOf()
// do. The queue is not touched: clips already waiting still follow later.
void AnimationPlayer::start(int index, PlayMode mode, bool rewind) {
    const int layer = clips[static_cast<std::size_t>(index)].layer;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (static_cast<int>(i) == index) continue;
        if (mode == PlayMode::StopAll || clips[i].layer == layer) halt(m_states[i]);
    }
    State& s = state(index);
    // Without rewind a playing clip keeps its time, but a stopped one starts at 0 even if
    // setClipTime() had moved it.
    if (rewind || !s.playing) s.time = 0.0f;
    s.playing = true;
    s.weight = 1.0f;
    s.targetWeight = 1.0f;
    s.fadeRate = 0.0f;
}

bool AnimationPlayer::play(std::string_view name, PlayMode mode) {
    const int i = require(name, "play");
    if (i < 0) return false;
    start(i, mode, true);
    return true;
}

bool AnimationPlayer::play() {
    if (defaultClip.empty()) return false;
    return play(defaultClip);
}

bool AnimationPlayer::crossFade(std::string_view name, float fadeSeconds, PlayMode mode) {
    const int index = require(name, "cross-fade to");
    if (index < 0) return false;
    if (!std::isfinite(fadeSeconds)) {
        log::warning(cat("animation player on \"", object().name(), "\": cross-fade to \"", name, "\" over ",
                         fadeSeconds, " s refused"));
        return false;
    }
    if (fadeSeconds <= 0.0f) {
        // No rewind here, so an instant cross-fade repeated every frame does not hold the clip at
        // its start.
        start(index, mode, false);
        return true;
    }
    // Weight per second for a full 0 to 1 fade: 0.5 s gives 2, so a clip already at weight 0.5
    // arrives after 0.25 s.
    const float rate = 1.0f / fadeSeconds;
    const int layer = clips[static_cast<std::size_t>(index)].layer;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        State& s = m_states[i];
        if (static_cast<int>(i) == index || !s.playing) continue;
        if (mode == PlayMode::StopAll || clips[i].layer == layer) {
            s.targetWeight = 0.0f;
            s.fadeRate = rate;
        }
    }
    State& s = state(index);
    // A clip that is still playing, even one fading out, keeps its time and weight and simply
    // turns back towards 1.
    if (!s.playing) {
        s.playing = true;
        s.time = 0.0f;
        s.weight = 0.0f;
    }
    s.targetWeight = 1.0f;
    s.fadeRate = rate;
    return true;
}

bool AnimationPlayer::playQueued(std::string_view name, QueueMode mode) {
    const int i = require(name, "queue");
    if (i < 0) return false;
    // A clip that is fading out still counts as playing, so a queued one waits until the fade is
    // over.
    if (mode == QueueMode::PlayNow || (m_queue.empty() && !isPlaying())) {
        start(i, PlayMode::StopSameLayer, true);
        return true;
    }
    m_queue.emplace_back(name);
    return true;
}

void AnimationPlayer::stop() {
    syncStates();
    for (State& s : m_states) halt(s);
    m_queue.clear();
}

bool AnimationPlayer::stop(std::string_view name) {
    const int i = require(name, "stop");
    if (i < 0) return false;
    // The queue stays, so if this was the last clip playing, the next queued one starts in the
    // coming onFrame().
    halt(state(i));
    return true;
}

bool AnimationPlayer::isPlaying() const {
    syncStates();
    return std::any_of(m_states.begin(), m_states.end(), [](const State& s) { return s.playing; });
}

bool AnimationPlayer::isPlaying(std::string_view name) const {
    const int i = require(name, "is-playing for");
    return i >= 0 && state(i).playing;
}

// --- per clip ----------------------------------------------------------------------------

float AnimationPlayer::length(std::string_view name) const {
    const int i = require(name, "length of");
    return i < 0 ? 0.0f : clips[static_cast<std::size_t>(i)].length;
}

float AnimationPlayer::speed(std::string_view name) const {
    const int i = require(name, "speed of");
    return i < 0 ? 0.0f : state(i).speed;
}

bool AnimationPlayer::setSpeed(std::string_view name, float value) {
    const int i = require(name, "set speed of");
    if (i < 0 || !std::isfinite(value)) return false;
    state(i).speed = value;
    return true;
}

float AnimationPlayer::clipTime(std::string_view name) const {
    const int i = require(name, "time of");
    return i < 0 ? 0.0f : state(i).time;
}

bool AnimationPlayer::setClipTime(std::string_view name, float seconds) {
    const int i = require(name, "set time of");
    if (i < 0 || !std::isfinite(seconds)) return false;
    // Times below 0 or past the length are accepted. Events in the stretch jumped over are not
    // called, since advance() collects only from the new time on.
    state(i).time = seconds;
    return true;
}

float AnimationPlayer::normalizedTime(std::string_view name) const {
    const int i = require(name, "normalised time of");
    if (i < 0) return 0.0f;
    return state(i).time / clips[static_cast<std::size_t>(i)].length;
}

bool AnimationPlayer::setNormalizedTime(std::string_view name, float t) {
    const int i = require(name, "set normalised time of");
    if (i < 0 || !std::isfinite(t)) return false;
    state(i).time = t * clips[static_cast<std::size_t>(i)].length;
    return true;
}

float AnimationPlayer::weight(std::string_view name) const {
    const int i = require(name, "weight of");
    return i < 0 ? 0.0f : state(i).weight;
}

std::vector<ClipPose> AnimationPlayer::pose() const {
    syncStates();
    std::vector<ClipPose> out;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const State& s = m_states[i];
        if (!s.playing) continue;
        const AnimationClip& c = clips[i];
        ClipPose p;
        // Points into clips, so the pose is valid only until that list is changed.
        p.clip = &c;
        p.normalizedTime = s.time / c.length;
        p.weight = s.weight;
        if (c.wrap == WrapMode::Loop) {
            p.sampleTime = std::fmod(s.time, c.length);
            // fmod keeps the sign of the time: at -0.25 s in a 1 s clip it gives -0.25, which
            // becomes 0.75.
            if (p.sampleTime < 0.0f) p.sampleTime += c.length;
        } else {
            p.sampleTime = std::clamp(s.time, 0.0f, c.length);
        }
        out.push_back(p);
    }
    return out;
}

// --- advancing ---------------------------------------------------------------------------

void AnimationPlayer::onEnable() {
    if (playAutomatically && !defaultClip.empty()) play(defaultClip);
}

void AnimationPlayer::collectEvents(const AnimationClip& clip, float from, float to, bool inclusiveEnd,
                                    std::vector<Fired>& fired) const {
    if (clip.events.empty() || from == to) return;
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    const bool looping = clip.wrap == WrapMode::Loop;
    const float len = clip.length;
    // A clip given no length by code, or a time grown past what a float counts, has no passes
    // to place events in.
    if (looping && (!(len > 0.0f) || !std::isfinite(lo) || !std::isfinite(hi))) return;
    // Pass numbers come from floor, so they also work below zero. With length 0.8, going from 0.7
    // to 1.3 covers passes 0 and 1, and an event at 0.4 fires once, at 1.2.
    const double first = looping ? std::floor(static_cast<double>(lo) / len) : 0.0;
    const double span = looping ? std::floor(static_cast<double>(hi) / len) - first : 0.0;
    // Counted in whole passes: far out, adding 1 to a double pass number no longer changes it.
    const int passes = span < kMaxPassesPerFrame ? static_cast<int>(span) : kMaxPassesPerFrame;
    for (int pass = 0; pass <= passes; ++pass)
        for (const AnimationEvent& e : clip.events) {
            const double k = first + pass;
            const float t = static_cast<float>(k * len) + e.time;
            // Forward play fires on [lo, hi); backward play on (lo, hi].
            const bool inside = from < to ? (t >= lo && (t < hi || (inclusiveEnd && t <= hi)))
                                          : (t <= hi && (t > lo || (inclusiveEnd && t >= lo)));
            if (inside) fired.push_back(Fired{e.operation, e.argument});
        }
}

void AnimationPlayer::advance(int index, float dt, std::vector<Fired>& fired) {
    State& s = state(index);
    const AnimationClip& clip = clips[static_cast<std::size_t>(index)];
    // The step is capped at the target: at rate 2 and a 0.1 s frame, 0.9 goes to 1 and not 1.1.
    if (s.weight != s.targetWeight) {
        const float step = s.fadeRate * dt;
        s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                             : std::max(s.targetWeight, s.weight - step);
    }
    const float from = s.time;
    float to = from + dt * s.speed;
    bool ended = false;
    if (clip.wrap == WrapMode::Once) {
        // The direction counts: a clip run backwards ends at 0, and one at speed 0 never ends by
        // itself.
        if (to >= clip.length && s.speed > 0.0f) {
            to = clip.length;
            ended = true;
        } else if (to <= 0.0f && s.speed < 0.0f) {
            to = 0.0f;
            ended = true;
        }
    }
    if (clip.wrap == WrapMode::Clamp) {
        // Only the range inside the clip is searched, while the time itself runs on past the
        // length. Once both ends are held at the length they are equal, so the final events fire a
        // single time.
        collectEvents(clip, std::clamp(from, 0.0f, clip.length), std::clamp(to, 0.0f, clip.length),
                      to >= clip.length && from < clip.length, fired);
    } else {
        collectEvents(clip, from, to, ended, fired);
    }
    s.time = to;
    // Comes after the events are collected, so a clip's last frame still fires them; halt() then
    // overwrites the time just stored.
    if (ended || (s.targetWeight == 0.0f && s.weight <= 0.0f)) halt(s);
}

void AnimationPlayer::runQueue() {
    // Starting a clip ends the loop, so it goes round again only for names removed from clips
    // since they were queued, which are dropped without a warning.
    while (!m_queue.empty() && !isPlaying()) {
        const std::string next = std::move(m_queue.front());
        m_queue.pop_front();
        if (const int i = indexOf(next); i >= 0) start(i, PlayMode::StopSameLayer, true);
    }
}

void AnimationPlayer::onFrame() {
    syncStates();
    const float dt = Component::time().delta();
    std::vector<Fired> fired;
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (m_states[i].playing) advance(static_cast<int>(i), dt, fired);
    // Runs after the advance, so a clip started here stays at time 0 until the next frame.
    runQueue();
    // Handlers may play, stop or even destroy this player; nothing below reads its state.
    for (const Fired& f : fired) {
        // Checked before each event: once a handler has disabled the player, the rest of this
        // frame's events are dropped.
        if (!isActiveAndEnabled()) break;
        object().sendMessage(f.operation, f.argument);
    }
}

} // namespace engine
