/*
 * Collects raw input as queued events and turns them once a frame into the state that game code
 * queries. Producers such as keyDown and touchMoved only append to the queue; beginFrame clears
 * the previous frame's edges, joins replayed and live events, records them, and feeds them to
 * apply. finishFrame then derives touches, pointer, axes and buttons from the result, so queries
 * give the same answer until the next beginFrame. Mapping changes, mouse look and pad connections
 * bypass the queue and change their fields at once.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::size_t slot(Key key) { return static_cast<std::size_t>(key); }
// None is refused, so a binding slot left at None reads as not held, and the range test keeps a
// stray value from indexing past the key arrays.
bool valid(Key key) { return key != Key::None && slot(key) < kKeyCount; }
bool isTouchEvent(InputEvent::Type t) {
    return t == InputEvent::Type::TouchBegan || t == InputEvent::Type::TouchMoved || t == InputEvent::Type::TouchEnded ||
           t == InputEvent::Type::TouchCancelled;
}
} // namespace

Input::Input() = default;

// --- producers ---------------------------------------------------------------------------

void Input::post(InputEvent event) { m_queue.push_back(std::move(event)); }

void Input::keyDown(Key key) { post({.type = InputEvent::Type::KeyDown, .key = key}); }
void Input::keyUp(Key key) { post({.type = InputEvent::Type::KeyUp, .key = key}); }
void Input::pointerMoved(Vec2 position) { post({.type = InputEvent::Type::PointerMove, .position = position}); }
void Input::mouseMotion(Vec2 delta) { post({.type = InputEvent::Type::MouseMotion, .delta = delta}); }
void Input::wheel(Vec2 steps) { post({.type = InputEvent::Type::Wheel, .delta = steps}); }
void Input::touchBegan(int id, Vec2 position) { post({.type = InputEvent::Type::TouchBegan, .touchId = id, .position = position}); }
void Input::touchMoved(int id, Vec2 position) { post({.type = InputEvent::Type::TouchMoved, .touchId = id, .position = position}); }
void Input::touchEnded(int id, Vec2 position) { post({.type = InputEvent::Type::TouchEnded, .touchId = id, .position = position}); }
void Input::touchCancelled(int id) { post({.type = InputEvent::Type::TouchCancelled, .touchId = id}); }
// The name is copied because the event waits in the queue, possibly longer than the caller's text
// lives.
void Input::setAxis(std::string_view name, float value) {
    post({.type = InputEvent::Type::Axis, .name = std::string(name), .value = value});
}
void Input::setButton(std::string_view name, bool held) {
    post({.type = InputEvent::Type::Button, .name = std::string(name), .value = held ? 1.0f : 0.0f});
}

void Input::setMouseLook(bool on) {
    // Only the change from off to on starts the count; repeating `on` does not restart it. While
    // it runs, finishFrame leaves mouse motion out of the axes: a count of 2 skips two frames and
    // the third one counts.
    if (on && !m_mouseLook) m_mouseLookSettling = kMouseLookSettleFrames;
    m_mouseLook = on;
}

void Input::padConnected(bool connected) {
    // The count of pads stops at zero, so a surplus disconnect cannot make it negative. Events are
    // counted apart from it, so a pad that leaves and returns between two frames still reports a
    // change.
    m_pads = std::max(0, m_pads + (connected ? 1 : -1));
    ++m_padEvents;
}

void Input::setPadAxis(PadAxis axis, float value) {
    post({.type = InputEvent::Type::PadAxis, .padAxis = axis, .value = value});
}

float Input::padAxis(PadAxis axis) const {
    const auto i = static_cast<std::size_t>(axis);
    // Index 0 is PadAxis::None, which reads as 0 like an index past the end.
    return i > 0 && i < m_padAxes.size() ? m_padAxes[i] : 0.0f;
}

void Input::setMapping(InputMapping mapping) {
    m_mapping = std::move(mapping);
    // try_emplace adds missing names and leaves existing entries alone, so a held button or stick
    // value survives a change of mapping. Having an entry for each mapped name also lets
    // finishFrame compute it and queries find it without a warning.
    for (const AxisBinding& a : m_mapping.axes) m_axes.try_emplace(a.name);
    for (const ButtonBinding& b : m_mapping.buttons) m_buttons.try_emplace(b.name);
}

const AxisBinding* Input::axisBinding(std::string_view name) const {
    // With duplicate names the first binding wins. The returned pointer aims into m_mapping, so it
    // must not be kept across setMapping.
    for (const AxisBinding& a : m_mapping.axes)
        if (a.name == name) return &a;
    return nullptr;
}

const ButtonBinding* Input::buttonBinding(std::string_view name) const {
    for (const ButtonBinding& b : m_mapping.buttons)
        if (b.name == name) return &b;
    return nullptr;
}

void Input::warnOnce(std::string_view kind, std::string_view name) const {
    // The line break keeps kind and name apart in the key; insert reports true only the first
    // time, which limits the log to one line per name.
    std::string key = cat(kind, '\n', name);
    if (m_warned.insert(key).second)
        log::warning(cat("input: ", kind, " \"", name, "\" is not in the input mapping"));
}

// --- queries -----------------------------------------------------------------------------

bool Input::keyHeld(Key key) const { return valid(key) && m_held[slot(key)]; }
bool Input::keyWentDown(Key key) const { return valid(key) && m_down[slot(key)]; }
bool Input::keyWentUp(Key key) const { return valid(key) && m_up[slot(key)]; }

Vec2 Input::pointerPosition() const {
    // The primary finger overrides the mouse cursor. It still does in the frame it lifts, because
    // ended touches stay in the map until the next beginFrame.
    if (m_primaryTouch)
        if (auto it = m_activeTouches.find(*m_primaryTouch); it != m_activeTouches.end()) return it->second.touch.position;
    return m_cursor;
}

float Input::axis(std::string_view name) const {
    auto it = m_axes.find(name);
    // A name fed through setAxis has an entry even when the mapping lacks it, so it is found here.
    if (it == m_axes.end()) {
        warnOnce("axis", name);
        return 0.0f;
    }
    return it->second.value;
}

bool Input::buttonHeld(std::string_view name) const {
    auto it = m_buttons.find(name);
    if (it == m_buttons.end()) warnOnce("button", name);
    return it != m_buttons.end() && it->second.held;
}

bool Input::buttonWentDown(std::string_view name) const {
    auto it = m_buttons.find(name);
    if (it == m_buttons.end()) warnOnce("button", name);
    return it != m_buttons.end() && it->second.down;
}

bool Input::buttonWentUp(std::string_view name) const {
    auto it = m_buttons.find(name);
    if (it == m_buttons.end()) warnOnce("button", name);
    return it != m_buttons.end() && it->second.up;
}

// --- recording ---------------------------------------------------------------------------

void Input::startRecording() {
    m_recording = InputRecording{};
    // Frame 0 is the next beginFrame. Starting again discards a recording in progress.
    m_recordFrame = 0;
}

InputRecording Input::stopRecording() {
    // Without a recording in progress the result is empty.
    InputRecording out = m_recording ? std::move(*m_recording) : InputRecording{};
    m_recording.reset();
    return out;
}

void Input::replay(InputRecording recording) {
    m_replay = std::move(recording);
    // Recorded frame 0 plays at the next beginFrame; a replay already running is replaced.
    m_replayNext = 0;
    m_replayFrame = 0;
}

// --- the frame ---------------------------------------------------------------------------

void Input::applyKey(Key key, bool down) {
    if (!valid(key)) return;
    const std::size_t k = slot(key);
    if (down) {
        if (m_held[k]) return; // a repeat
        m_held[k] = true;
        m_down[k] = true;
    } else {
        // A release with no press before it makes no up edge. A press and release in one frame
        // leave both edges set with the key not held, which finishFrame relies on for quick taps.
        if (!m_held[k]) return;
        m_held[k] = false;
        m_up[k] = true;
    }
}

void Input::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KeyDown: applyKey(e.key, true); break;
    case T::KeyUp: applyKey(e.key, false); break;
    case T::PointerMove: m_cursor = e.position; break;
    case T::MouseMotion:
        // One NaN or infinity would spoil the sum for the rest of the frame, so such motion is
        // dropped.
        if (std::isfinite(e.delta.x) && std::isfinite(e.delta.y)) m_mouseDelta += e.delta;
        break;
    case T::Wheel:
        if (std::isfinite(e.delta.x) && std::isfinite(e.delta.y)) m_wheelDelta += e.delta;
        break;
    case T::TouchBegan: {
        auto it = m_activeTouches.find(e.touchId);
        if (it != m_activeTouches.end() && it->second.touch.phase != Touch::Phase::Ended &&
            it->second.touch.phase != Touch::Phase::Cancelled) {
            it->second.touch.position = e.position; // a repeated began: the finger is still down
            break;
        }
        TouchState s;
        s.touch = Touch{e.touchId, e.position, {}, Touch::Phase::Began};
        // Measuring from the landing point makes movement in the same frame count: landing at x 10
        // and moving to 14 gives a delta of 4, while the phase stays Began.
        s.lastFramePosition = e.position;
        s.order = ++m_touchOrder;
        m_activeTouches[e.touchId] = s;
        // Only a landing finger can become primary, and only while there is none. A second finger
        // already down is not promoted when the first lifts.
        if (!m_primaryTouch) {
            m_primaryTouch = e.touchId;
            m_primaryTouchDown = true;
        }
        break;
    }
    case T::TouchMoved:
    case T::TouchEnded:
    case T::TouchCancelled: {
        auto it = m_activeTouches.find(e.touchId);
        if (it == m_activeTouches.end()) break; // never began: nothing to move or lift
        Touch& t = it->second.touch;
        // A lifted finger stays in the map until the next beginFrame, and late events must not
        // revive it.
        if (t.phase == Touch::Phase::Ended || t.phase == Touch::Phase::Cancelled) break;
        // A cancel event carries no position, so the last known one stands.
        if (e.type != T::TouchCancelled) t.position = e.position;
        if (e.type == T::TouchMoved) {
            if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
        } else {
            t.phase = e.type == T::TouchEnded ? Touch::Phase::Ended : Touch::Phase::Cancelled;
            if (m_primaryTouch == e.touchId) m_primaryTouchUp = true;
        }
        break;
    }
    case T::Axis: {
        // An unmapped name is reported but still takes the value, which then holds until the next
        // event for that axis.
        if (!axisBinding(e.name)) warnOnce("axis", e.name);
        m_axes[e.name].stick = std::isfinite(e.value) ? clamp(e.value, -1.0f, 1.0f) : 0.0f;
        break;
    }
    case T::PadAxis: {
        const auto i = static_cast<std::size_t>(e.padAxis);
        if (i == 0 || i >= m_padAxes.size()) break;
        const bool trigger = e.padAxis == PadAxis::LeftTrigger || e.padAxis == PadAxis::RightTrigger;
        const float v = std::isfinite(e.value) ? clamp(e.value, trigger ? 0.0f : -1.0f, 1.0f) : 0.0f;
        m_padAxes[i] = v;
        if (trigger) {
            // Pulled past half way holds the trigger's key, let go below a third: a trigger that
            // rests near the middle does not chatter.
            const Key key = e.padAxis == PadAxis::LeftTrigger ? Key::PadLeftTrigger : Key::PadRightTrigger;
            // Pulling to 0.6 presses the key, easing to 0.4 keeps it held, and 0.3 releases it;
            // rising from rest to 0.4 presses nothing. Going through applyKey gives triggers the
            // same edges as keys, so buttons can bind to them.
            if (v > 0.5f && !keyHeld(key)) applyKey(key, true);
            if (v < 0.33f && keyHeld(key)) applyKey(key, false);
        }
        break;
    }
    case T::Button: {
        if (!buttonBinding(e.name)) warnOnce("button", e.name);
        ButtonState& b = m_buttons[e.name];
        const bool held = e.value != 0.0f;
        // These marks last until the next beginFrame, so a widget tap that starts and ends within
        // one batch of events is not lost.
        if (held && !b.widgetHeld) b.pressed = true;
        if (!held && b.widgetHeld) b.released = true;
        b.widgetHeld = held;
        break;
    }
    }
}

void Input::finishFrame() {
    m_touches.clear();
    std::vector<const TouchState*> ordered;
    for (auto& [id, s] : m_activeTouches) {
        s.touch.delta = s.touch.position - s.lastFramePosition;
        ordered.push_back(&s);
    }
    // Touches are listed in the order the fingers landed, whatever their ids.
    std::sort(ordered.begin(), ordered.end(), [](const TouchState* a, const TouchState* b) { return a->order < b->order; });
    for (const TouchState* s : ordered) m_touches.push_back(s->touch);

    // The count test comes before operator[], which would otherwise insert an entry for a missing
    // id.
    const bool touchHeld = m_primaryTouch && m_activeTouches.count(*m_primaryTouch) &&
                           m_activeTouches[*m_primaryTouch].touch.phase != Touch::Phase::Ended &&
                           m_activeTouches[*m_primaryTouch].touch.phase != Touch::Phase::Cancelled;
    m_pointerHeld = keyHeld(Key::MouseLeft) || touchHeld;
    m_pointerDown = keyWentDown(Key::MouseLeft) || m_primaryTouchDown;
    m_pointerUp = keyWentUp(Key::MouseLeft) || m_primaryTouchUp;

    const bool looking = m_mouseLook && m_mouseLookSettling == 0;
    // Lowered after `looking` is read, so the frame that brings the count to zero is still
    // skipped.
    if (m_mouseLookSettling > 0) --m_mouseLookSettling;
    for (auto& [name, a] : m_axes) {
        float keys = 0.0f;
        float mouse = 0.0f;
        if (const AxisBinding* b = axisBinding(name)) {
            // Opposite keys held together cancel to 0, while a main key and its alternative count
            // once.
            if (keyHeld(b->positive) || keyHeld(b->altPositive)) keys += 1.0f;
            if (keyHeld(b->negative) || keyHeld(b->altNegative)) keys -= 1.0f;
            if (looking && b->mouse == AxisBinding::Mouse::X) mouse = m_mouseDelta.x * b->mouseScale;
            if (looking && b->mouse == AxisBinding::Mouse::Y) mouse = m_mouseDelta.y * b->mouseScale;
            if (b->pad != PadAxis::None) keys += stickValue(*b);
        }
        // Stick, keys and pad share the -1..1 range, but mouse motion is added after the clamp and
        // may go past it: stick 0.5 plus a key gives 1, and a mouse part of 0.3 makes 1.3.
        a.value = clamp(a.stick + keys, -1.0f, 1.0f) + (std::isfinite(mouse) ? mouse : 0.0f);
    }
    for (auto& [name, b] : m_buttons) {
        const bool wasHeld = b.held;
        bool keyPressed = false;
        bool keyReleased = false;
        bool keysHeld = false;
        if (const ButtonBinding* binding = buttonBinding(name)) {
            keysHeld = keyHeld(binding->key) || keyHeld(binding->altKey);
            keyPressed = keyWentDown(binding->key) || keyWentDown(binding->altKey);
            keyReleased = keyWentUp(binding->key) || keyWentUp(binding->altKey);
        }
        // Widget and keys are joined before edges are taken, so moving from one source to another
        // without a gap gives neither a down nor an up.
        b.held = b.widgetHeld || keysHeld;
        // A press and release between two frames still shows both edges.
        b.down = !wasHeld && (b.held || b.pressed || keyPressed);
        // The second half covers a tap within one frame: nothing was held before or after, yet the
        // press set `down`, so the release reports `up` too.
        b.up = (wasHeld && !b.held) || (!b.held && (b.released || keyReleased) && b.down);
    }
}

float Input::stickValue(const AxisBinding& b) const {
    const float raw = padAxis(b.pad);
    // The cap of 0.95 keeps the divisor below well away from zero.
    const float dead = clamp(std::isfinite(b.padDeadZone) ? b.padDeadZone : 0.0f, 0.0f, 0.95f);
    const float travel = std::fabs(raw);
    if (travel <= dead) return 0.0f;
    // Travel is rescaled from the edge of the dead zone, so output grows from 0 without a jump.
    // With a dead zone of 0.2, an exponent of 2 and a scale of 1, raw -0.6 stretches to 0.5,
    // shapes to 0.25 and returns -0.25.
    const float stretched = std::min((travel - dead) / (1.0f - dead), 1.0f);
    const float shaped = std::pow(stretched, std::isfinite(b.padExponent) && b.padExponent > 0 ? b.padExponent : 1.0f);
    return (raw < 0 ? -shaped : shaped) * (std::isfinite(b.padScale) ? b.padScale : 0.0f);
}

void Input::beginFrame(Runtime&) {
    m_padsChanged = m_padEvents > 0;
    m_padEvents = 0;
    m_down.fill(false);
    m_up.fill(false);
    m_mouseDelta = {};
    m_wheelDelta = {};
    // Lifted touches were kept for one frame so that game code could see the lift; now they go.
    std::erase_if(m_activeTouches, [](const auto& entry) {
        const Touch::Phase p = entry.second.touch.phase;
        return p == Touch::Phase::Ended || p == Touch::Phase::Cancelled;
    });
    for (auto& [id, s] : m_activeTouches) {
        s.touch.phase = Touch::Phase::Stationary;
        // This becomes the base for the coming frame's delta, so it must be set before new moves
        // are applied.
        s.lastFramePosition = s.touch.position;
    }
    // Must follow the erase above: once the lifted primary is gone, the next finger to land can
    // take its place.
    if (m_primaryTouch && !m_activeTouches.count(*m_primaryTouch)) m_primaryTouch.reset();
    m_primaryTouchDown = false;
    m_primaryTouchUp = false;
    for (auto& [name, b] : m_buttons) b.pressed = b.released = false;

    std::vector<InputEvent> events;
    if (m_replay) {
        const auto& frames = m_replay->frames;
        // With entries for frames 0 and 3, the first call feeds one, the next two feed nothing,
        // and the fourth feeds the last and ends the replay.
        while (m_replayNext < frames.size() && frames[m_replayNext].frame <= m_replayFrame) {
            if (frames[m_replayNext].frame == m_replayFrame)
                events.insert(events.end(), frames[m_replayNext].events.begin(), frames[m_replayNext].events.end());
            ++m_replayNext;
        }
        ++m_replayFrame;
        if (m_replayNext >= frames.size()) m_replay.reset();
    }
    // Live events follow the replayed ones and are not held back during a replay.
    events.insert(events.end(), std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
    m_queue.clear();
    if (m_recording) {
        // Empty frames are not stored, but the counter still advances, so gaps keep their length.
        // Events are recorded before any are held back, and a replay passes through the same
        // holding again.
        if (!events.empty()) m_recording->frames.push_back(InputRecording::Frame{m_recordFrame, events});
        ++m_recordFrame;
    }
    // Events for a finger id that lifted this frame and landed again wait for the next frame,
    // so the lift is seen now and the new touch after it.
    const std::vector<InputEvent> carried = std::move(m_carried);
    // feed may append to m_carried while the loop below walks `carried`, so the two must be
    // separate vectors.
    m_carried.clear();
    std::vector<int> waiting;
    auto feed = [&](const InputEvent& e) {
        if (isTouchEvent(e.type)) {
            // Once an id waits, its later events wait too, which keeps them in order: after lift,
            // land, move, lift in one batch, only the first lift is applied now.
            bool wait = std::find(waiting.begin(), waiting.end(), e.touchId) != waiting.end();
            if (!wait && e.type == InputEvent::Type::TouchBegan) {
                const auto it = m_activeTouches.find(e.touchId);
                wait = it != m_activeTouches.end() && (it->second.touch.phase == Touch::Phase::Ended ||
                                                       it->second.touch.phase == Touch::Phase::Cancelled);
                if (wait) waiting.push_back(e.touchId);
            }
            if (wait) {
                m_carried.push_back(e);
                return;
            }
        }
        apply(e);
    };
    // Carried events are older than this frame's, so they go first. Their landing succeeds now
    // because the lifted touch was erased above.
    for (const InputEvent& e : carried) feed(e);
    for (const InputEvent& e : events) feed(e);
    finishFrame();
}

} // namespace engine
