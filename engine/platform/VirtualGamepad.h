#pragma once

#include "engine/platform/InputSink.h"

#include <memory>

namespace engine::platform {

/// A game controller made in software that SDL takes for a real one (a standard pad's sticks,
/// triggers and fifteen buttons, with rumble motors): plugged in on attach, pulled out when
/// destroyed. Gamepads opens and reads it like any pad, so tests and demos play through SDL's
/// own game-controller code. Main thread only.
class VirtualGamepad {
public:
    /// Null, with SDL's reason logged, when SDL cannot make one.
    static std::unique_ptr<VirtualGamepad> attach();
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    /// Sticks -1..1 (y positive down), triggers 0..1; seen by Gamepads at its next frame.
    void setAxis(PadAxis axis, float value);
    void setButton(PadButton button, bool down);

    /// Rumbles asked of this pad so far, and the strength (0..1, heavy motor) of the last.
    int rumbles() const { return m_rumbles; }
    float lastRumble() const { return m_lastRumble; }

private:
    VirtualGamepad() = default;

    void* m_joystick = nullptr; // SDL_Joystick, owned
    int m_instance = -1;
    int m_rumbles = 0;
    float m_lastRumble = 0.0f;
    bool m_ownsSubsystem = false;

    friend struct VirtualGamepadCallbacks;
};

} // namespace engine::platform
