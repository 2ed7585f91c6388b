#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

/// An RGBA picture drawn with soft-edged shapes (coverage from the distance to the shape's edge),
/// so thin lines stay smooth when the game scales the picture.
class Picture {
public:
    Picture(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }

    struct Colour {
        float r, g, b, a;
    };

    /// Blends `colour` over every pixel by how much of it lies within `distance` ≤ 0 of the
    /// shape: `distance(x, y)` is the signed distance in pixels from the pixel centre to the
    /// shape's edge (negative inside).
    template <class Distance>
    void fill(Colour colour, Distance distance) {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) {
                const float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float coverage = d <= -0.5f ? 1.0f : d >= 0.5f ? 0.0f : 0.5f - d;
                if (coverage > 0.0f) blend(x, y, colour, coverage);
            }
    }

    void disc(float cx, float cy, float radius, Colour colour);
    void ring(float cx, float cy, float radius, float thickness, Colour colour);
    /// A line segment with round ends.
    void line(float x0, float y0, float x1, float y1, float thickness, Colour colour);
    /// Everything outside the circle.
    void outsideDisc(float cx, float cy, float radius, Colour colour);

    /// Overwrites one pixel (no blending); coordinates wrap around the edges, so seamless
    /// pictures can be painted across them.
    void set(int x, int y, Colour colour);
    Colour at(int x, int y) const;
    /// Blends `colour` over one pixel by `coverage` (0..1); coordinates wrap like set().
    void blendWrapped(int x, int y, Colour colour, float coverage);

private:
    void blend(int x, int y, Colour colour, float coverage);

    int m_width, m_height;
    std::vector<std::uint8_t> m_rgba;
};

} // namespace artgen
