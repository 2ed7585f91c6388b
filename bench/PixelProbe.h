#pragma once

// The drawn-frame benchmarks' probe, which makes the driver finish every frame.

#include "engine/render/RenderSystem.h"
#include "engine/scene/System.h"

#include <cstdint>

namespace bench {

/// Reads one pixel of the finished picture after the HUD is drawn and before the swap, as a
/// player's eyes would, so a software driver has to finish every frame.
class PixelProbe : public engine::System {
public:
    explicit PixelProbe(engine::RenderSystem& renderer) : m_renderer(renderer) {}
    void present(engine::Runtime&) override {
        m_sink ^= m_renderer.readPixel(m_renderer.width() / 2, m_renderer.height() / 3);
    }
    std::uint32_t sink() const { return m_sink; }

private:
    engine::RenderSystem& m_renderer;
    std::uint32_t m_sink = 0;
};

} // namespace bench
