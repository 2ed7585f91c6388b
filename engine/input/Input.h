#pragma once

#include "engine/core/Vec.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputMapping.h"
#include "engine/input/InputRecording.h"
#include "engine/input/Key.h"
#include "engine/scene/System.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One finger on the screen this frame.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Cancelled };
    int id = 0;
    Vec2 position;
    /// Movement since the previous frame, in pixels.
    Vec2 delta;
    Phase phase = Phase::Began;
};

/// Keys, pointer, touches and the named virtual axes and buttons, as one state per frame.
///
/// Producers (the SDL window code, on-screen stick and button widgets, a replay) call the
/// event functions at any time; nothing they report is seen until the next beginFrame (frame
/// order step 1), which turns everything queued into this frame's state. So every reader in
/// a frame sees the same values, and a recording of the queue replays exactly.
///
/// Edges: a key pressed and released between two frames reads as went-down and went-up in the
/// same frame, and not held. Key repeats (a down for a key already held) are ignored. A finger
/// id that lifts and touches again between two frames shows the lift in one frame and the new
/// touch in the next.
/// The primary pointer is the left mouse button or, on a touch screen, the first finger down
/// (until it lifts). Main thread only.
class Input final : public System {
public:
    Input();

    // --- producers -------------------------------------------------------------------------
    void keyDown(Key key);
    void keyUp(Key key);
    /// The mouse cursor moved to `position` (pixels, top-left origin).
    void pointerMoved(Vec2 position);
    /// Relative mouse movement in pixels (x right, y down), for looking around.
    void mouseMotion(Vec2 delta);
    /// Mouse wheel steps; positive y is away from the player.
    void wheel(Vec2 steps);
    void touchBegan(int id, Vec2 position);
    void touchMoved(int id, Vec2 position);
    void touchEnded(int id, Vec2 position);
    void touchCancelled(int id);
    /// On-screen stick: the axis reads `value` (clamped to -1..1) from the next frame on until
    /// set again. A name the mapping does not declare is accepted and logged once.
    void setAxis(std::string_view name, float value);
    /// On-screen button held or released.
    void setButton(std::string_view name, bool held);
    /// Any event, as above.
    void post(InputEvent event);

    /// Whether relative mouse motion feeds the mapped axes (on by default). A desktop game turns
    /// it off while the pointer is free over its panels, where moving the mouse must point and not
    /// look. Turning it back on also drops the motion of the next kMouseLookSettleFrames frames:
    /// the window takes the pointer back by moving the hidden cursor, which reads as a sudden turn.
    void setMouseLook(bool on);
    bool mouseLook() const { return m_mouseLook; }
    static constexpr int kMouseLookSettleFrames = 3;

    /// Replaces the table of virtual axes and buttons (see InputMapping).
    void setMapping(InputMapping mapping);
    const InputMapping& mapping() const { return m_mapping; }

    // --- this frame ------------------------------------------------------------------------
    bool keyHeld(Key key) const;
    bool keyWentDown(Key key) const;
    bool keyWentUp(Key key) const;
    /// The back button went down this frame: the back key (Escape unless the game chose
    /// another), or a pad's B or Start where the game lets them mean back.
    bool backPressed() const {
        return keyWentDown(m_backKey) || (m_padBackOnB && keyWentDown(Key::PadB)) ||
               (m_padStartBack && keyWentDown(Key::PadStart));
    }
    /// The key read as "back" (the player's pause key); Escape by default.
    void setBackKey(Key key) { m_backKey = key == Key::None ? Key::Escape : key; }
    Key backKey() const { return m_backKey; }
    /// Whether a pad's B is back (in menus, the default) or free for the game (while playing).
    void setPadBackOnB(bool on) { m_padBackOnB = on; }
    /// Whether a pad's Start is back (the pause in a mission; off by default, so Start in a
    /// menu never quits).
    void setPadStartBack(bool on) { m_padStartBack = on; }

    /// A game controller's stick or trigger this frame (0 with none).
    float padAxis(PadAxis axis) const;
    /// Pads connected now (the window code reports them), and whether one came or went this frame.
    int padsConnected() const { return m_pads; }
    bool padsChanged() const { return m_padsChanged; }
    /// The window code's report of a pad plugged in or pulled out.
    void padConnected(bool connected);
    /// A pad's stick or trigger now reads `value`; triggers past half way also hold their key.
    void setPadAxis(PadAxis axis, float value);

    bool pointerHeld() const { return m_pointerHeld; }
    bool pointerWentDown() const { return m_pointerDown; }
    bool pointerWentUp() const { return m_pointerUp; }
    /// The primary finger's position while one is down, else the mouse cursor's.
    Vec2 pointerPosition() const;
    /// Relative mouse movement summed over this frame.
    Vec2 mouseDelta() const { return m_mouseDelta; }
    /// Wheel steps summed over this frame.
    Vec2 wheelDelta() const { return m_wheelDelta; }
    /// Fingers down this frame or lifted since the last, in the order they touched.
    const std::vector<Touch>& touches() const { return m_touches; }

    /// The axis's value this frame: on-screen stick plus keys, clamped to -1..1, plus mouse
    /// motion. An undeclared name reads 0 and is logged once.
    float axis(std::string_view name) const;
    bool buttonHeld(std::string_view name) const;
    bool buttonWentDown(std::string_view name) const;
    bool buttonWentUp(std::string_view name) const;

    // --- recording and replay ---------------------------------------------------------------
    /// From the next frame on, every frame's events are kept (see InputRecording).
    void startRecording();
    /// The events kept since startRecording; recording stops.
    InputRecording stopRecording();
    bool recording() const { return m_recording.has_value(); }
    /// From the next frame on, feeds the recording's events in frame by frame (on top of any
    /// live events); frame 0 of the recording is the next beginFrame.
    void replay(InputRecording recording);
    bool replaying() const { return m_replay.has_value(); }

    void beginFrame(Runtime& runtime) override;

private:
    struct AxisState {
        float stick = 0.0f;
        float value = 0.0f;
    };
    struct ButtonState {
        bool widgetHeld = false;
        bool pressed = false;  // a press arrived this frame
        bool released = false; // a release arrived this frame
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct TouchState {
        Touch touch;
        Vec2 lastFramePosition;
        std::uint64_t order = 0;
    };

    void apply(const InputEvent& e);
    void applyKey(Key key, bool down);
    void finishFrame();
    void warnOnce(std::string_view kind, std::string_view name) const;
    const AxisBinding* axisBinding(std::string_view name) const;
    const ButtonBinding* buttonBinding(std::string_view name) const;
    float stickValue(const AxisBinding& binding) const;

    std::vector<InputEvent> m_queue;
    /// Touch events held over to the next frame (a finger id reused within one frame); not
    /// recorded again, since replaying the recorded events holds them over the same way.
    std::vector<InputEvent> m_carried;
    InputMapping m_mapping;

    std::array<bool, kKeyCount> m_held{};
    std::array<bool, kKeyCount> m_down{};
    std::array<bool, kKeyCount> m_up{};
    Vec2 m_cursor;
    Vec2 m_mouseDelta;
    Vec2 m_wheelDelta;
    std::map<int, TouchState> m_activeTouches;
    std::vector<Touch> m_touches;
    std::uint64_t m_touchOrder = 0;
    std::optional<int> m_primaryTouch;
    bool m_primaryTouchDown = false;
    bool m_primaryTouchUp = false;
    bool m_pointerHeld = false;
    bool m_pointerDown = false;
    bool m_pointerUp = false;
    std::map<std::string, AxisState, std::less<>> m_axes;
    std::map<std::string, ButtonState, std::less<>> m_buttons;
    mutable std::set<std::string, std::less<>> m_warned;

    bool m_mouseLook = true;
    Key m_backKey = Key::Escape;
    bool m_padBackOnB = true;
    bool m_padStartBack = false;
    std::array<float, kPadAxisSlots> m_padAxes{};
    int m_pads = 0;
    int m_padEvents = 0; // connections reported since the last frame
    bool m_padsChanged = false;
    /// Frames whose motion still counts as the pointer being taken back.
    int m_mouseLookSettling = 0;

    std::optional<InputRecording> m_recording;
    std::optional<InputRecording> m_replay;
    std::size_t m_replayNext = 0;
    std::uint64_t m_replayFrame = 0;
    std::uint64_t m_recordFrame = 0;
};

} // namespace engine
