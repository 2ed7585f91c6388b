#include "tools/artgen/MenuPictures.h"

#include <algorithm>

#include <cmath>

namespace artgen {

namespace {

constexpr Picture::Colour kWhite{1, 1, 1, 1};

/// Signed distance to a box of half size (hx, hy) round (cx, cy) with corners rounded by r.
auto roundedBox(float cx, float cy, float hx, float hy, float r) {
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

/// The area between two distances: a rim `width` pixels wide inside the shape's edge.
template <class Shape>
auto rim(Shape shape, float width) {
    return [=](float x, float y) {
        const float d = shape(x, y);
        return std::max(d, -d - width);
    };
}

Picture tile(Picture::Colour face, Picture::Colour edge) {
    Picture p(160, 120);
    const auto box = roundedBox(80, 60, 76, 56, 14);
    p.fill(face, box);
    p.fill(Picture::Colour{1, 1, 1, 0.12f}, [&](float x, float y) { return std::max(box(x, y), y - 60.0f); });
    p.fill(edge, rim(box, 4));
    return p;
}

Picture arrow(bool right) {
    Picture p(96, 96);
    const float dir = right ? 1.0f : -1.0f;
    p.disc(48, 48, 44, Picture::Colour{0.05f, 0.07f, 0.05f, 0.8f});
    p.ring(48, 48, 42, 4, Picture::Colour{0.85f, 0.8f, 0.55f, 1});
    p.line(48 - 12 * dir, 26, 48 + 12 * dir, 48, 9, kWhite);
    p.line(48 + 12 * dir, 48, 48 - 12 * dir, 70, 9, kWhite);
    return p;
}

} // namespace

Picture menuButton() {
    Picture p(256, 72);
    const auto box = roundedBox(128, 36, 124, 32, 16);
    p.fill(kWhite, box);
    p.fill(Picture::Colour{0, 0, 0, 0.18f}, [&](float x, float y) { return std::max(box(x, y), 36.0f - y); });
    p.fill(Picture::Colour{0.85f, 0.8f, 0.55f, 1}, rim(box, 3));
    return p;
}

Picture menuPanel() {
    Picture p(128, 128);
    const auto box = roundedBox(64, 64, 62, 62, 18);
    p.fill(Picture::Colour{0.05f, 0.07f, 0.05f, 0.78f}, box);
    p.fill(Picture::Colour{0.85f, 0.8f, 0.55f, 0.8f}, rim(box, 2));
    return p;
}

Picture levelOpen() {
    Picture p = tile(Picture::Colour{0.93f, 0.76f, 0.3f, 1}, Picture::Colour{1, 0.95f, 0.75f, 1});
    // A small star in the upper right corner: the level can be played.
    const float cx = 136, cy = 24, outer = 12, inner = 5;
    p.fill(Picture::Colour{1, 1, 1, 0.9f}, [=](float x, float y) {
        const float a = std::atan2(y - cy, x - cx) + 1.5707963f;
        const float sector = 1.2566371f; // a fifth of a turn
        const float t = std::abs(std::fmod(a + 10 * sector, sector) - sector / 2) / (sector / 2);
        const float radius = inner + (outer - inner) * t;
        return std::hypot(x - cx, y - cy) - radius;
    });
    return p;
}

Picture levelLocked() {
    Picture p = tile(Picture::Colour{0.16f, 0.19f, 0.15f, 0.95f}, Picture::Colour{0.45f, 0.47f, 0.4f, 1});
    // A padlock below the caption: the body and the shackle over it.
    const Picture::Colour metal{0.7f, 0.72f, 0.68f, 1};
    p.fill(metal, roundedBox(80, 92, 14, 11, 3));
    p.fill(metal, rim([](float x, float y) { return y > 84 ? 1e3f : std::hypot(x - 80, y - 80) - 10; }, 3.5f));
    p.disc(80, 91, 3, Picture::Colour{0.16f, 0.19f, 0.15f, 1});
    return p;
}

Picture arrowRight() { return arrow(true); }
Picture arrowLeft() { return arrow(false); }

} // namespace artgen
