#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Vec.h"
#include "engine/render/UniqueId.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Mat4;

/// The box around `box` after `m` (a rigid or scaling transform).
Bounds transformed(const Bounds& box, const Mat4& m);

/// Triangles in memory: positions in metres, unit normals, texture coordinates (v down, as
/// pictures are stored). The renderer uploads a mesh when it first draws it and again when
/// `version()` changes, so code that edits the arrays calls `touch()`. Main thread only.
class Mesh {
public:
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    /// Optional per-vertex tint (packed as DrawList2D::packColor); empty means white. Merged static
    /// batches carry each part's material colour here so one draw covers many colours.
    std::vector<std::uint32_t> colors;

    /// Recomputes the bounds and marks the mesh for upload.
    void touch();
    const Bounds& bounds() const { return m_bounds; }
    std::uint64_t version() const { return m_version; }
    /// Unique per mesh object for the life of the process; see Texture::id().
    std::uint64_t id() const { return m_id.value(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    /// Appends `other` moved by `transform`, normals turned with it, its vertices tinted by
    /// `tint` (packed RGBA, R in the lowest byte) on top of their own colours.
    void append(const Mesh& other, const Mat4& transform, std::uint32_t tint = 0xFFFFFFFFu);

    // --- procedural shapes, centred on the origin ---------------------------------------
    /// A box of `size` metres.
    static Mesh box(Vec3 size);
    /// A sphere of `radius` metres; `segments` around (at least 3), `rings` pole to pole (at least 2).
    static Mesh sphere(float radius, int segments = 24, int rings = 16);
    /// A Y-up capsule of total `height` (at least 2 x radius) and `radius`, in metres.
    static Mesh capsule(float radius, float height, int segments = 24, int rings = 8);
    /// A Y-up cylinder with caps.
    static Mesh cylinder(float radius, float height, int segments = 24);
    /// A flat Y-up square of `width` x `depth` metres split into `cells` x `cells` quads.
    static Mesh plane(float width, float depth, int cells = 1);
    /// A height field of `columns` x `rows` samples (each at least 2) spaced `cellSize` metres,
    /// heights in metres row by row starting at -Z; missing heights read as 0. Its corner
    /// sample (0, 0) sits at the origin and the field extends along +X and +Z.
    static Mesh heightField(int columns, int rows, float cellSize, const std::vector<float>& heights);

private:
    Bounds m_bounds;
    std::uint64_t m_version = 0;
    UniqueId m_id;
};

} // namespace engine
