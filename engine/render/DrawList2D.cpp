/*
 * Turns quads into one vertex list, one index list and a list of batches that index into them.
 * Both addQuad forms end in append, which takes the clip rectangle current at that moment, so
 * setClip has to come before the quads it should affect.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint32_t channel(float v) {
    if (!(v > 0.0f)) return 0; // NaN and negatives
    if (v >= 1.0f) return 255;
    // Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
    return static_cast<std::uint32_t>(std::lround(v * 255.0f));
}

bool sameClip(const DrawList2D::Rect& a, const DrawList2D::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

} // namespace

std::uint32_t DrawList2D::packColor(Color c) {
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

void DrawList2D::addQuad(const Rect& screen, const Rect& uv, Color tint, const Texture* texture) {
    const Vec2 corners[4] = {{screen.x, screen.y},
                             {screen.x + screen.width, screen.y},
                             {screen.x + screen.width, screen.y + screen.height},
                             {screen.x, screen.y + screen.height}};
    addQuad(corners, uv, tint, texture);
}

void DrawList2D::addQuad(const Vec2 corners[4], const Rect& uv, Color tint, const Texture* texture) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;
    // Alpha is tested after packing, so a tint too faint to reach 1 of 255 is dropped too.
    const std::uint32_t rgba = packColor(tint);
    if ((rgba >> 24) == 0) return; // fully transparent: nothing to draw
    const Vertex quad[4] = {
        {corners[0].x, corners[0].y, uv.x, uv.y, rgba},
        {corners[1].x, corners[1].y, uv.x + uv.width, uv.y, rgba},
        {corners[2].x, corners[2].y, uv.x + uv.width, uv.y + uv.height, rgba},
        {corners[3].x, corners[3].y, uv.x, uv.y + uv.height, rgba},
    };
    append(quad, texture);
}

void DrawList2D::append(const Vertex (&quad)[4], const Texture* texture) {
    const auto base = static_cast<std::uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), quad, quad + 4);
    const std::uint32_t first = static_cast<std::uint32_t>(m_indices.size());
    // Two triangles share the diagonal from corner 0 to 2; a second quad gets 4, 5, 6, 4, 6, 7.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m_indices.push_back(base + i);
    // Only the last batch may grow: joining an earlier one would draw this quad beneath those
    // added in between.
    if (!m_batches.empty() && m_batches.back().texture == texture && sameClip(m_batches.back().clip, m_clip)) {
        m_batches.back().indexCount += 6;
        return;
    }
    m_batches.push_back(Batch{texture, m_clip, first, 6});
}

void DrawList2D::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
    m_clip = {};
}

} // namespace engine
