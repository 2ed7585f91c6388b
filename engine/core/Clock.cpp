/*
 * Advances the engine's clocks: each frame moves the unscaled and game clocks, while each
 * completed physics step moves the physics clock by a fixed length. Setters ignore unusable
 * values.
 */
#include "engine/core/Clock.h"

#include <cmath>

namespace engine {

bool Clock::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) return false;
    m_timeScale = scale;
    return true;
}

bool Clock::setPhysicsStep(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return false;
    m_physicsStep = seconds;
    return true;
}

void Clock::setMaxFrameAdvance(float seconds) {
    if (std::isfinite(seconds) && seconds > 0.0f) m_maxFrameAdvance = seconds;
}

void Clock::beginFrame(float unscaledSeconds, double realTimeNow) {
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0f) unscaledSeconds = 0.0f;
    m_unscaledDelta = unscaledSeconds;
    m_unscaledTime += unscaledSeconds;
    // The cap comes before the scale: a 2 s stall capped at 1/3 s, at scale 0.5, advances game
    // time by 1/6 s.
    const float advance = unscaledSeconds < m_maxFrameAdvance ? unscaledSeconds : m_maxFrameAdvance;
    m_delta = advance * m_timeScale;
    m_gameTime += m_delta;
    m_realTime = realTimeNow;
    ++m_frameCount;
}

void Clock::beginPhysicsStep() { m_phase = Phase::PhysicsStep; }

void Clock::endPhysicsStep() {
    // Added at the end, so callbacks see the step's starting time.
    m_physicsTime += m_physicsStep;
    m_phase = Phase::Frame;
}

} // namespace engine
