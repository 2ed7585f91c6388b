/*
 * Paints into a row-major buffer of four bytes per pixel that starts fully transparent. Each shape
 * passes fill() a signed distance; fill() turns that into coverage and sends covered pixels to
 * blend(), so later shapes lie over earlier ones. Single pixels are read, overwritten or blended
 * through wrapped coordinates.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Picture::Picture(int width, int height)
    : m_width(width), m_height(height), m_rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

// Composites source over destination with colour that is not premultiplied, hence the division by
// outA. Half-covered opaque white on an empty pixel gives alpha 0.5 and still full white. The
// coordinates are not checked here: fill() stays in range and blendWrapped() wraps them first.
void Picture::blend(int x, int y, Colour c, float coverage) {
    std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
    const float srcA = c.a * coverage;
    const float dstA = static_cast<float>(p[3]) / 255.0f;
    const float outA = srcA + dstA * (1.0f - srcA);
    auto channel = [&](int i, float src) {
        const float dst = static_cast<float>(p[i]) / 255.0f;
        const float out = outA > 0.0f ? (src * srcA + dst * dstA * (1.0f - srcA)) / outA : 0.0f;
        p[i] = static_cast<std::uint8_t>(std::clamp(out, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    channel(0, c.r);
    channel(1, c.g);
    channel(2, c.b);
    p[3] = static_cast<std::uint8_t>(std::clamp(outA, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Picture::disc(float cx, float cy, float radius, Colour colour) {
    fill(colour, [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; });
}

void Picture::ring(float cx, float cy, float radius, float thickness, Colour colour) {
    fill(colour, [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - thickness * 0.5f; });
}

void Picture::line(float x0, float y0, float x1, float y1, float thickness, Colour colour) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    fill(colour, [=](float x, float y) {
        // Clamping the projection to the segment's ends gives the round caps. A segment of no
        // length uses t = 0 and draws a disc, avoiding a division by zero.
        const float t = length2 > 0.0f ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - thickness * 0.5f;
    });
}

void Picture::outsideDisc(float cx, float cy, float radius, Colour colour) {
    fill(colour, [=](float x, float y) { return radius - std::hypot(x - cx, y - cy); });
}

namespace {
// The remainder takes the sign of v, so n is added before the second one: -1 with n = 8 becomes 7.
int wrap(int v, int n) { return ((v % n) + n) % n; }
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

void Picture::set(int x, int y, Colour c) {
    std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(wrap(y, m_height)) * static_cast<std::size_t>(m_width) +
                               static_cast<std::size_t>(wrap(x, m_width))) * 4];
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

Picture::Colour Picture::at(int x, int y) const {
    const std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(wrap(y, m_height)) * static_cast<std::size_t>(m_width) +
                                     static_cast<std::size_t>(wrap(x, m_width))) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Picture::blendWrapped(int x, int y, Colour colour, float coverage) {
    if (coverage > 0.0f) blend(wrap(x, m_width), wrap(y, m_height), colour, std::min(coverage, 1.0f));
}

} // namespace artgen
