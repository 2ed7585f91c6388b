#pragma once

#include "engine/scene/System.h"

namespace engine::platform {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

/// The screen as the game sees it: size, orientation, whether it may dim and sleep, and the
/// frame rate the app loop aims for. Game code changes the settings; the app loop applies them
/// to the window before the next frame. Without a window (headless) the settings are kept and
/// nothing else happens. Add it to the runtime; main thread only.
class Screen : public System {
public:
    /// sleepTimeout values: never dim while the game runs, or follow the system setting.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    /// Screen size in pixels; follows the window (or the renderer's size when headless).
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Set by the app loop when the window changes size.
    void setSize(int width, int height);

    ScreenOrientation orientation() const { return m_orientation; }
    /// On a desktop window, a portrait setting makes the window taller than wide and a
    /// landscape one wider than tall; automatic rotation leaves the window as the player sized it.
    void setOrientation(ScreenOrientation orientation);

    int sleepTimeout() const { return m_sleepTimeout; }
    /// kNeverSleep, kSystemSetting, or a number of seconds (treated as the system setting).
    void setSleepTimeout(int value) {
        m_sleepTimeout = value;
        ++m_revision;
    }

    /// Frames per second the loop paces itself to; 0 or less: as fast as the display allows.
    int targetFrameRate() const { return m_targetFrameRate; }
    void setTargetFrameRate(int fps) {
        m_targetFrameRate = fps;
        ++m_revision;
    }

    /// With no target rate (0 or less): wait for the display's refresh before each frame (on,
    /// the default) or draw as fast as the machine can (off). A target rate is always held by
    /// waiting, without vsync.
    bool vsync() const { return m_vsync; }
    void setVsync(bool on) {
        if (on == m_vsync) return;
        m_vsync = on;
        ++m_revision;
    }

    /// The host's ceiling for measuring (the command line's --max-fps): while set, the loop
    /// paces to it instead of the game's target, and 0 lifts every cap, vsync included. Less
    /// than 0 clears it.
    int frameRateOverride() const { return m_frameRateOverride; }
    void setFrameRateOverride(int fps) {
        m_frameRateOverride = fps < 0 ? kNoOverride : fps;
        ++m_revision;
    }
    static constexpr int kNoOverride = -1;
    /// The rate the loop paces to: the override when set, else the target.
    int pacedFrameRate() const { return m_frameRateOverride == kNoOverride ? m_targetFrameRate : m_frameRateOverride; }
    /// Whether the loop waits for the display's refresh.
    bool pacedVsync() const { return m_frameRateOverride == kNoOverride ? m_targetFrameRate <= 0 && m_vsync : false; }

    /// A desktop window hides the mouse cursor and reports only its movement (for looking
    /// around) while locked. No effect on touch screens or headless.
    bool cursorLocked() const { return m_cursorLocked; }
    void setCursorLocked(bool locked) {
        if (locked == m_cursorLocked) return;
        m_cursorLocked = locked;
        ++m_revision;
    }

    /// Bumped on every setting change, so the app loop applies only what changed.
    unsigned revision() const { return m_revision; }

private:
    int m_width = 1280;
    int m_height = 720;
    ScreenOrientation m_orientation = ScreenOrientation::AutoRotation;
    int m_sleepTimeout = kSystemSetting;
    int m_targetFrameRate = -1;
    bool m_cursorLocked = false;
    bool m_vsync = true;
    int m_frameRateOverride = kNoOverride;
    unsigned m_revision = 0;
};

} // namespace engine::platform
