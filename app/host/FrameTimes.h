#pragma once

#include "engine/scene/System.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What a run's frames took, from one frame's start to the next (drawing and presenting
/// included), leaving out the first second after the scene started, when pictures are still
/// uploaded and the loading screen gives way.
struct FrameTimeSummary {
    std::size_t frames = 0;
    double p50 = 0.0; ///< milliseconds
    double p99 = 0.0;
    double worst = 0.0;
};

/// Percentiles by the nearest rank; empty when there is no frame.
std::optional<FrameTimeSummary> summarizeFrameTimes(std::vector<double> milliseconds);

class FrameTimes : public engine::System {
public:
    void beginFrame(engine::Runtime& runtime) override;
    void sceneStarted(engine::Runtime& runtime, engine::Scene& scene) override;

    const std::vector<double>& milliseconds() const { return m_times; }
    /// "frame times after the first second: 1800 frames, p50 16.4 ms, p99 18.9 ms, worst 24.0 ms".
    std::string report() const;

private:
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> m_last;
    Clock::time_point m_sceneStart = Clock::now();
    std::vector<double> m_times;
};

} // namespace app
