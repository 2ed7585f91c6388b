/*
 * Measures the time between successive frame starts and condenses it into a median, a 99th
 * percentile and a worst case. Each sceneStarted throws away earlier measurements, so report
 * describes the latest scene alone.
 */
#include "app/host/FrameTimes.h"

#include "engine/core/Log.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

namespace app {

std::optional<FrameTimeSummary> summarizeFrameTimes(std::vector<double> milliseconds) {
    if (milliseconds.empty()) return std::nullopt;
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto rank = [&](double fraction) {
        // The nearest rank counts from 1, the index from 0: of 10 frames p50 takes rank 5, index
        // 4, and p99 rank ceil(9.9) = 10, index 9. The lower bound of 1 keeps the subtraction from
        // wrapping.
        const auto n = static_cast<double>(milliseconds.size());
        const auto index = static_cast<std::size_t>(std::max(1.0, std::ceil(fraction * n))) - 1;
        return milliseconds[index];
    };
    return FrameTimeSummary{milliseconds.size(), rank(0.50), rank(0.99), milliseconds.back()};
}

void FrameTimes::beginFrame(engine::Runtime&) {
    const Clock::time_point now = Clock::now();
    // m_last is empty on a scene's first frame, so the gap spent loading is not taken for a frame.
    if (m_last && now - m_sceneStart >= std::chrono::seconds(1))
        m_times.push_back(std::chrono::duration<double, std::milli>(now - *m_last).count());
    m_last = now;
}

void FrameTimes::sceneStarted(engine::Runtime&, engine::Scene&) {
    m_sceneStart = Clock::now();
    m_last.reset();
    // Only the last scene's frames count: a mission's, not the loading screen's.
    m_times.clear();
}

std::string FrameTimes::report() const {
    // Passes a copy, so sorting leaves m_times in the order the frames ran.
    const std::optional<FrameTimeSummary> s = summarizeFrameTimes(m_times);
    if (!s) return "frame times after the first second: no frame";
    char text[160];
    std::snprintf(text, sizeof text,
                  "frame times after the first second: %zu frames, p50 %.1f ms, p99 %.1f ms, worst %.1f ms", s->frames,
                  s->p50, s->p99, s->worst);
    return text;
}

} // namespace app
