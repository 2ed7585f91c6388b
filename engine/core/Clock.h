#pragma once

#include <cstdint>

namespace engine {

/// The runtime's clocks, in seconds. Game time is scaled by the time scale and each frame's
/// advance is clamped, so a stall never runs hundreds of physics steps; unscaled time follows
/// the frames without scaling or clamping; real time is the wall clock since start (in a
/// fixed-step headless run it advances with the frames, so runs repeat exactly).
class Clock {
public:
    enum class Phase { Frame, PhysicsStep };

    /// Frame time for game code: the scaled frame advance, or the physics step length while
    /// physics-step callbacks run.
    float delta() const { return m_phase == Phase::PhysicsStep ? m_physicsStep : m_delta; }
    float unscaledDelta() const { return m_unscaledDelta; }
    /// Game time since start: during physics steps the physics clock, otherwise the frame's.
    double gameTime() const { return m_phase == Phase::PhysicsStep ? m_physicsTime : m_gameTime; }
    double frameGameTime() const { return m_gameTime; }
    double unscaledTime() const { return m_unscaledTime; }
    double realTime() const { return m_realTime; }
    double physicsTime() const { return m_physicsTime; }
    std::uint64_t frameCount() const { return m_frameCount; }
    Phase phase() const { return m_phase; }

    float timeScale() const { return m_timeScale; }
    /// 0 freezes game time; negative and non-finite values are refused (the scale stays).
    bool setTimeScale(float scale);
    /// Physics step length in seconds of game time; refused unless positive and finite.
    float physicsStep() const { return m_physicsStep; }
    bool setPhysicsStep(float seconds);
    /// Largest advance of game time in one frame, before scaling.
    float maxFrameAdvance() const { return m_maxFrameAdvance; }
    void setMaxFrameAdvance(float seconds);

    /// Starts a frame that lasted `unscaledSeconds` of real time (clamped to >= 0).
    void beginFrame(float unscaledSeconds, double realTimeNow);
    void beginPhysicsStep();
    void endPhysicsStep();

private:
    float m_delta = 0.0f;
    float m_unscaledDelta = 0.0f;
    double m_gameTime = 0.0;
    double m_unscaledTime = 0.0;
    double m_realTime = 0.0;
    double m_physicsTime = 0.0;
    std::uint64_t m_frameCount = 0;
    float m_timeScale = 1.0f;
    float m_physicsStep = 0.02f;
    float m_maxFrameAdvance = 1.0f / 3.0f;
    Phase m_phase = Phase::Frame;
};

} // namespace engine
