/*
 * Paints the ground pictures in two passes: a colour for each pixel worked out from layered noise,
 * then, for some grounds, strokes laid on top. All randomness is a hash of integer coordinates and
 * a fixed seed, so the same size gives the same picture on every run. The seams close because
 * noise is sampled over as many cells as its period, and because strokes wrap round the edges.
 * When changing a pattern's scale, change its period with it and keep both whole.
 */
#include "tools/artgen/GroundPictures.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

using Colour = Picture::Colour;
constexpr float kTau = 6.2831853f;

// Negative coordinates are fine: they are cast to unsigned, where multiplication wraps in a
// defined way.
std::uint32_t hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

// Keeps the low 24 bits, which a float holds exactly. Both ends are included, so the result can be
// exactly 1.
float unit(std::uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF); }

// `%` keeps the sign of the left side in C++, hence the second step: -1 with n = 4 gives -1, then
// 3, and stays 3. `n` must be above zero.
int wrapped(int v, int n) { return ((v % n) + n) % n; }

/// Noise that wraps after `px` cells across and `py` cells down, so stretched patterns (wind
/// streaks) tile too.
float noise2(float x, float y, int px, int py, std::uint32_t seed) {
    // Floor rather than a plain cast, which would round negative positions towards zero and make
    // the cell at the origin twice as wide.
    const float fx = std::floor(x), fy = std::floor(y);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Eases the fraction so that the slope is zero at the lattice points and no creases show along
    // cell borders: 0.25 becomes about 0.16, 0.5 stays 0.5.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Only the corner's index wraps. With `px` = 4, the right corner of cell 3 is column 0 again,
    // the same value the left edge starts from.
    auto corner = [&](int dx, int dy) { return unit(hash(wrapped(x0 + dx, px), wrapped(y0 + dy, py), seed)); };
    const float top = corner(0, 0) + (corner(1, 0) - corner(0, 0)) * tx;
    const float bottom = corner(0, 1) + (corner(1, 1) - corner(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

Colour mix(Colour a, Colour b, float t) {
    // Callers rely on this clamp: they pass ramps such as `body * 1.6f - 0.3f`, which runs from
    // -0.3 to 1.3, to get areas of pure `a` and pure `b` at the ends.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

Colour shade(Colour c, float f) { return {c.r * f, c.g * f, c.b * f, 1}; }

/// Fractions of the picture (0..1 across) for pixel (x, y).
struct Uv {
    float u, v;
};

// Calls `colourAt` with the pixel centre as fractions, for noise that scales with the picture, and
// with the whole pixel coordinates, for speckle that is hashed per pixel. Centres keep the spacing
// even across the seam: the last one lies half a pixel before 1, the first half a pixel after 0.
template <class Fn>
Picture paint(int size, Fn colourAt) {
    Picture p(size, size);
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) p.set(x, y, colourAt(Uv{(static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n}, x, y));
    return p;
}

/// Per-pixel grain: the fine speckle that stops a flat colour reading as plastic.
float grain(int x, int y, std::uint32_t seed) { return unit(hash(x, y, seed)) - 0.5f; }

/// A short soft stroke painted with wrap-around (grass blades, cracks, twigs).
void stroke(Picture& p, float x0, float y0, float x1, float y1, float width, Colour c) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // Two dabs per pixel of length, and at least one step so that a very short stroke doesn't
    // divide by zero below.
    const int steps = std::max(1, static_cast<int>(length * 2));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float cx = x0 + (x1 - x0) * t, cy = y0 + (y1 - y0) * t;
        // The stroke tapers to half its width: 1.6 pixels wide means a radius of 0.8 at the root
        // and 0.4 at the tip.
        const float r = width * 0.5f * (1.0f - 0.5f * t);
        for (int yy = static_cast<int>(std::floor(cy - r - 1)); yy <= static_cast<int>(std::ceil(cy + r + 1)); ++yy)
            for (int xx = static_cast<int>(std::floor(cx - r - 1)); xx <= static_cast<int>(std::ceil(cx + r + 1)); ++xx) {
                const float d = std::hypot(static_cast<float>(xx) + 0.5f - cx, static_cast<float>(yy) + 0.5f - cy) - r;
                // One dab covers at most 35 percent; the overlapping dabs build up the full tone.
                // Pixels beyond an edge land on the opposite side.
                p.blendWrapped(xx, yy, c, std::clamp(0.5f - d, 0.0f, 1.0f) * 0.35f);
            }
    }
}

/// A tuft seen from above and a little aside: a fan of blades from one root.
void tuft(Picture& p, std::uint32_t seed, int index, float scale, Colour base) {
    const float n = static_cast<float>(p.width());
    // The hash's second argument picks an independent number for this tuft: 1 and 2 place it, 3
    // and 4 set blade count and tint, 10 and up the angles, 20 and up the lengths. With at most 7
    // blades the last two ranges don't meet.
    const float x = unit(hash(index, 1, seed)) * n, y = unit(hash(index, 2, seed)) * n;
    const int blades = 3 + static_cast<int>(unit(hash(index, 3, seed)) * 4);
    const float tint = 0.75f + unit(hash(index, 4, seed)) * 0.5f;
    for (int b = 0; b < blades; ++b) {
        // Rows run downwards, so minus a quarter turn points up the picture; blades lean up to 1.1
        // radians to either side.
        const float angle = -kTau * 0.25f + (unit(hash(index, 10 + b, seed)) - 0.5f) * 2.2f;
        const float length = scale * (0.6f + unit(hash(index, 20 + b, seed)) * 0.8f);
        stroke(p, x, y, x + std::cos(angle) * length, y + std::sin(angle) * length, 1.6f, shade(base, tint));
    }
}

/// Distance to the nearest and second-nearest of a jittered grid of `cells` x `cells` points that
/// wraps with the picture: the edges between cells are dried-mud cracks.
void cellDistances(float u, float v, int cells, std::uint32_t seed, float& nearest, float& second) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    nearest = second = 1e9f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            // The hash takes the wrapped cell but the position below keeps the unwrapped one. Cell
            // -1 of 40 thus has the same jitter as cell 39, yet lies just left of cell 0, where
            // the distance has to be measured.
            const std::uint32_t h = hash(wrapped(gx, cells), wrapped(gy, cells), seed);
            const float px = static_cast<float>(gx) + 0.15f + 0.7f * unit(h);
            const float py = static_cast<float>(gy) + 0.15f + 0.7f * unit(h >> 7 ^ h << 9);
            const float d = std::hypot(px - x, py - y);
            if (d < nearest) {
                // The old nearest has to move down before it is overwritten.
                second = nearest;
                nearest = d;
            } else if (d < second) {
                second = d;
            }
        }
}

} // namespace

float tiledNoise(float x, float y, int period, std::uint32_t seed) {
    // `wrapped` divides by the period, so zero must not get through.
    period = std::max(period, 1);
    return noise2(x, y, period, period, seed);
}

float tiledFbm(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Each octave has its own seed, so the layers don't repeat one pattern at several sizes.
        sum += tiledNoise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        x *= 2;
        y *= 2;
        // The period doubles along with the coordinates: 4 cells become 8, then 16, each spanning
        // the same stretch of picture.
        period *= 2;
    }
    // Dividing by the summed weights (1.9375 for five octaves) keeps the result in 0..1. With no
    // octaves it is the middle value.
    return weight > 0 ? sum / weight : 0.5f;
}

Picture grassGround(int size) {
    const Colour dark{0.2f, 0.34f, 0.12f, 1}, light{0.36f, 0.52f, 0.19f, 1}, dry{0.52f, 0.5f, 0.26f, 1};
    Picture p = paint(size, [&](Uv t, int x, int y) {
        const float body = tiledFbm(t.u * 4, t.v * 4, 4, 5, 11);
        const float patches = tiledFbm(t.u * 3, t.v * 3, 3, 3, 12);
        Colour c = mix(dark, light, body * 1.6f - 0.3f);
        // Dry grass starts where `patches` passes 0.58 and is complete at 0.83.
        c = mix(c, dry, (patches - 0.58f) * 4.0f);
        return shade(c, 1.0f + grain(x, y, 13) * 0.12f);
    });
    // A tile spans about 40 m: blades of 3 to 7 pixels are a hand's length.
    const int tufts = size * size / 260;
    // The count follows the area, so density per pixel is the same at any size; every third tuft
    // is the lighter green.
    for (int i = 0; i < tufts; ++i)
        tuft(p, 14, i, static_cast<float>(size) / 200.0f, i % 3 == 0 ? Colour{0.45f, 0.6f, 0.22f, 1} : Colour{0.14f, 0.26f, 0.08f, 1});
    return p;
}

Picture sandGround(int size) {
    const Colour low{0.74f, 0.61f, 0.41f, 1}, high{0.87f, 0.77f, 0.57f, 1};
    Picture p = paint(size, [&](Uv t, int x, int y) {
        const float body = tiledFbm(t.u * 3, t.v * 3, 3, 5, 21);
        // Wind ripples: whole cycles across the picture, bent by noise that wraps with it.
        const float bend = tiledFbm(t.u * 2, t.v * 2, 2, 3, 22);
        // `bend` shifts the phase by up to three cycles. The factors 28 and 4 must stay whole, or
        // the ripples break at the seam.
        const float ripple = std::sin(kTau * (t.v * 28.0f + t.u * 4.0f + bend * 3.0f));
        Colour c = mix(low, high, body * 1.5f - 0.25f);
        c = shade(c, 1.0f + ripple * 0.045f + grain(x, y, 23) * 0.1f);
        // Scattered pebbles.
        if (unit(hash(x, y, 24)) > 0.9985f) c = shade(c, 0.6f);
        return c;
    });
    return p;
}

// Calls `noise2` directly because `tiledNoise` has one period for both directions: 6 cells across
// and 48 down give streaks eight times as long as they are high.
Picture snowGround(int size) {
    const Colour shadow{0.76f, 0.82f, 0.92f, 1}, bright{0.94f, 0.95f, 0.98f, 1};
    Picture p = paint(size, [&](Uv t, int x, int y) {
        const float body = tiledFbm(t.u * 3, t.v * 3, 3, 5, 31);
        // Wind-packed streaks run across the picture.
        const float streak = noise2(t.u * 6, t.v * 48, 6, 48, 32);
        Colour c = mix(shadow, bright, body * 1.7f - 0.35f);
        c = shade(c, 1.0f + (streak - 0.5f) * 0.06f + grain(x, y, 33) * 0.05f);
        if (unit(hash(x, y, 34)) > 0.9993f) c = Colour{1, 1, 1, 1};
        return c;
    });
    return p;
}

Picture asphaltGround(int size) {
    const Colour base{0.3f, 0.3f, 0.31f, 1}, worn{0.4f, 0.39f, 0.37f, 1};
    Picture p = paint(size, [&](Uv t, int x, int y) {
        const float body = tiledFbm(t.u * 4, t.v * 4, 4, 4, 41);
        const float fine = tiledNoise(t.u * 128, t.v * 128, 128, 42);
        Colour c = mix(base, worn, body * 1.8f - 0.5f);
        c = shade(c, 0.92f + fine * 0.16f + grain(x, y, 43) * 0.22f);
        // Gravel: light and dark chips.
        const float chip = unit(hash(x, y, 44));
        // One hash decides both cases from its opposite ends, so a pixel is never a light and a
        // dark chip at once.
        if (chip > 0.996f) c = shade(c, 1.5f);
        else if (chip < 0.003f) c = shade(c, 0.55f);
        return c;
    });
    // A few long cracks wandering across the surface.
    const float n = static_cast<float>(size);
    // Each crack is a random walk that turns by up to 0.6 radians per segment. Segments are an
    // 80th of the picture, so 10 to 30 of them run an eighth to three eighths of its width.
    for (int crack = 0; crack < 14; ++crack) {
        float x = unit(hash(crack, 1, 45)) * n, y = unit(hash(crack, 2, 45)) * n;
        float heading = unit(hash(crack, 3, 45)) * kTau;
        const int segments = 10 + static_cast<int>(unit(hash(crack, 4, 45)) * 20);
        for (int s = 0; s < segments; ++s) {
            heading += (unit(hash(crack, 10 + s, 45)) - 0.5f) * 1.2f;
            const float step = n / 80.0f;
            const float nx = x + std::cos(heading) * step, ny = y + std::sin(heading) * step;
            stroke(p, x, y, nx, ny, 1.5f, Colour{0.12f, 0.12f, 0.12f, 1});
            // The walk may leave the picture; `stroke` wraps its pixels, so the position needs no
            // wrapping here.
            x = nx;
            y = ny;
        }
    }
    return p;
}

Picture earthGround(int size) {
    const Colour dark{0.3f, 0.23f, 0.15f, 1}, light{0.46f, 0.36f, 0.23f, 1};
    Picture p = paint(size, [&](Uv t, int x, int y) {
        const float body = tiledFbm(t.u * 4, t.v * 4, 4, 5, 51);
        float nearest = 0, second = 0;
        cellDistances(t.u, t.v, 40, 52, nearest, second);
        Colour c = mix(dark, light, body * 1.6f - 0.3f);
        // Dried mud: plates slightly raised in their middle, dark cracks between.
        c = shade(c, 0.9f + std::min(second - nearest, 0.5f) * 0.3f + grain(x, y, 53) * 0.12f);
        // The two distances are equal on the border between plates, so a small difference, in cell
        // units, marks a crack.
        if (second - nearest < 0.06f) c = shade(c, 0.62f);
        return c;
    });
    const int tufts = size * size / 2500;
    for (int i = 0; i < tufts; ++i) tuft(p, 54, i, static_cast<float>(size) / 200.0f, Colour{0.55f, 0.46f, 0.25f, 1});
    return p;
}

} // namespace artgen
