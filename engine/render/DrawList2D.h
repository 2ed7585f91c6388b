#pragma once

#include "engine/core/Vec.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

/// Screen-space drawing for the retained UI and the GUI pass: textured, tinted triangles in
/// pixels from the screen's top-left corner, drawn in the order added, over the 3D frame. Runs
/// of the same texture and clip rectangle are one batch, so the renderer issues one draw per
/// batch. A null texture draws the tint alone.
class DrawList2D {
public:
    struct Vertex {
        float x, y;    // pixels, y down
        float u, v;    // 0..1 of the texture, v down
        std::uint32_t rgba; // tint, 0xAABBGGRR in memory order R, G, B, A
    };
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    struct Batch {
        const Texture* texture;
        Rect clip;        // width 0: no clipping
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };

    /// An axis-aligned quad; `uv` is the texture rectangle in 0..1.
    void addQuad(const Rect& screen, const Rect& uv, Color tint, const Texture* texture);
    /// A quad with four free corners (top-left, top-right, bottom-right, bottom-left), for
    /// rotated or skewed elements.
    void addQuad(const Vec2 corners[4], const Rect& uv, Color tint, const Texture* texture);
    void setClip(const Rect& clip) { m_clip = clip; }
    void clearClip() { m_clip = {}; }
    void clear();

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& indices() const { return m_indices; }
    const std::vector<Batch>& batches() const { return m_batches; }
    bool empty() const { return m_indices.empty(); }

    static std::uint32_t packColor(Color c);

private:
    void append(const Vertex (&quad)[4], const Texture* texture);

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<Batch> m_batches;
    Rect m_clip;
};

} // namespace engine
