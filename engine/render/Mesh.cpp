/*
 * Builds the procedural shapes and keeps a mesh's bounds and version in step with its arrays. The
 * shapes hand a position function to addGrid, which lays out the vertices and fixes the triangle
 * order; the cylinder adds its caps by hand. Each shape ends with touch, which recomputes the
 * bounds and raises the version, while append grows the bounds and raises the version itself.
 */
#include "engine/render/Mesh.h"

#include "engine/core/MathUtil.h"
#include "engine/render/Mat4.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bounds transformed(const Bounds& box, const Mat4& m) {
    // An empty box has no meaningful centre or extents, so it stays empty.
    if (box.empty) return {};
    // The centre moves with the matrix; each half extent of the result adds up how far the
    // box's half extents reach along that axis once turned and scaled.
    const Vec3 c = m.transformPoint(box.center());
    const Vec3 e = (box.max - box.min) * 0.5f;
    Vec3 reach;
    for (int row = 0; row < 3; ++row) {
        // Absolute values, since an axis pointing backwards reaches just as far. A box with half
        // extents of 1 turned 45 degrees about Y reaches 0.707 + 0.707 = 1.41 along X.
        const float r = std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y + std::fabs(m.at(row, 2)) * e.z;
        (row == 0 ? reach.x : row == 1 ? reach.y : reach.z) = r;
    }
    return Bounds::between(c - reach, c + reach);
}

void Mesh::touch() {
    // Starting from empty bounds lets them shrink when vertices were removed or moved inward.
    m_bounds = {};
    for (const Vertex& v : vertices) m_bounds.include(v.position);
    ++m_version;
}

namespace {
// Multiplies two packed colours byte by byte, with 255 standing for 1. Adding 127 rounds to
// nearest: 128 with 128 gives (16384 + 127) / 255 = 64. A byte times 255 comes back unchanged, and
// no result exceeds 255, so none spills into its neighbour.
std::uint32_t modulate(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t x = (a >> shift) & 0xFFu, y = (b >> shift) & 0xFFu;
        out |= ((x * y + 127u) / 255u) << shift;
    }
    return out;
}
} // namespace

void Mesh::append(const Mesh& other, const Mat4& transform, std::uint32_t tint) {
    // Taken before any vertex is added, as it shifts the incoming indices: after one box of 24
    // vertices, index 0 of the next becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The colour array stays empty while all parts are untinted and uncoloured. Once one part
    // needs it, the earlier vertices are filled in as white, so that colours and vertices keep the
    // same positions.
    if (tint != 0xFFFFFFFFu || !other.colors.empty() || !colors.empty()) {
        colors.resize(base, 0xFFFFFFFFu);
        for (std::size_t i = 0; i < other.vertices.size(); ++i)
            colors.push_back(modulate(i < other.colors.size() ? other.colors[i] : 0xFFFFFFFFu, tint));
    }
    // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
    const Mat4 inv = transform.inverse();
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        // Reading `inv` with row and column swapped is the transpose. The result is normalised
        // afterwards because scale changes its length.
        const Vec3 n{inv.at(0, 0) * v.normal.x + inv.at(1, 0) * v.normal.y + inv.at(2, 0) * v.normal.z,
                     inv.at(0, 1) * v.normal.x + inv.at(1, 1) * v.normal.y + inv.at(2, 1) * v.normal.z,
                     inv.at(0, 2) * v.normal.x + inv.at(1, 2) * v.normal.y + inv.at(2, 2) * v.normal.z};
        vertices.push_back({transform.transformPoint(v.position), n.normalized(), v.uv});
        // Growing the bounds here spares a full pass over the vertices, but relies on them being
        // right before the call.
        m_bounds.include(vertices.back().position);
    }
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    ++m_version;
}

namespace {

// Adds a grid of (cols+1) x (rows+1) vertices from a position function. Front faces are those
// whose column direction crossed with the row direction points outward; they come out
// counter-clockwise on screen, the rasteriser's default.
template <class Fn>
void addGrid(Mesh& mesh, int cols, int rows, Fn vertexAt) {
    // Offsets the indices, so several grids can share one mesh, as the six faces of a box do.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) mesh.vertices.push_back(vertexAt(c, r));
    const auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            // The corners of one cell: b is the next column, d the next row, e the one diagonally
            // across. A single cell from base 0 has a, b, d, e = 0, 1, 2, 3 and gives the
            // triangles 0 2 1 and 1 2 3.
            const std::uint32_t b = a + 1, d = a + stride, e = d + 1;
            mesh.indices.insert(mesh.indices.end(), {a, d, b, b, d, e});
        }
}

// Zero, negative, infinite and NaN values all give the fallback.
float safe(float v, float fallback) { return std::isfinite(v) && v > 0 ? v : fallback; }

} // namespace

Mesh Mesh::box(Vec3 size) {
    Mesh mesh;
    const Vec3 h = size * 0.5f;
    // Each face: normal, and the two in-plane axes chosen so the grid winds clockwise outside.
    struct Face { Vec3 n, u, v; };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    // Each face gets four vertices of its own, because the three faces meeting at a corner need
    // different normals.
    for (const Face& f : faces)
        addGrid(mesh, 1, 1, [&](int c, int r) {
            const float s = static_cast<float>(c) * 2 - 1, t = static_cast<float>(r) * 2 - 1;
            // A corner of the cube from -1 to 1, then stretched by the half size. For size
            // (2,4,6), the first corner of the +X face is (1,1,-1) and becomes (1,2,-3).
            const Vec3 p = f.n + f.u * s + f.v * t;
            return Vertex{scaled(p, h), f.n, {static_cast<float>(c), static_cast<float>(r)}};
        });
    mesh.touch();
    return mesh;
}

Mesh Mesh::sphere(float radius, int segments, int rings) {
    Mesh mesh;
    radius = safe(radius, 0.5f);
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // The first and last columns lie in the same place but carry u = 0 and u = 1, so the picture
    // wraps round without running backwards in the last cell. Each pole is a whole row of vertices
    // at one point.
    addGrid(mesh, segments, rings, [&](int c, int r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings); // from the top
        const float theta = 2 * kPi * static_cast<float>(c) / static_cast<float>(segments);
        const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        return Vertex{n * radius, n, {static_cast<float>(c) / static_cast<float>(segments),
                                      static_cast<float>(r) / static_cast<float>(rings)}};
    });
    mesh.touch();
    return mesh;
}

Mesh Mesh::capsule(float radius, float height, int segments, int rings) {
    Mesh mesh;
    radius = safe(radius, 0.5f);
    // Never lower than the two hemispheres; at exactly 2 * radius the straight part vanishes and a
    // sphere is left.
    height = std::max(safe(height, 2 * radius), 2 * radius);
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Half the straight part: radius 0.5 and height 2 give 0.5, so the top is at 0.5 + 0.5 = 1.
    const float half = height * 0.5f - radius;
    // Two hemispheres joined by the cylinder between the equator rows.
    const int total = rings * 2 + 1;
    addGrid(mesh, segments, total, [&](int c, int r) {
        // The equator is used twice. With 8 rings, rows 8 and 9 both have hemiRow 8, one raised by
        // `half` and one lowered, and the strip between them is the cylinder.
        const int hemiRow = r <= rings ? r : r - 1;
        const float phi = kPi * 0.5f * static_cast<float>(hemiRow) / static_cast<float>(rings);
        const float theta = 2 * kPi * static_cast<float>(c) / static_cast<float>(segments);
        const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        const float offset = r <= rings ? half : -half;
        return Vertex{n * radius + Vec3{0, offset, 0}, n,
                      {static_cast<float>(c) / static_cast<float>(segments), static_cast<float>(r) / static_cast<float>(total)}};
    });
    mesh.touch();
    return mesh;
}

Mesh Mesh::cylinder(float radius, float height, int segments) {
    Mesh mesh;
    radius = safe(radius, 0.5f);
    height = safe(height, 1.0f);
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    addGrid(mesh, segments, 1, [&](int c, int r) {
        const float theta = 2 * kPi * static_cast<float>(c) / static_cast<float>(segments);
        const Vec3 n{std::cos(theta), 0, std::sin(theta)};
        return Vertex{n * radius + Vec3{0, r == 0 ? h : -h, 0}, n,
                      {static_cast<float>(c) / static_cast<float>(segments), static_cast<float>(r)}};
    });
    // The caps have their own rim vertices, since their normals point up or down while those of
    // the side point outward.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int c = 0; c <= segments; ++c) {
            const float theta = 2 * kPi * static_cast<float>(c) / static_cast<float>(segments);
            mesh.vertices.push_back({{std::cos(theta) * radius, y, std::sin(theta) * radius}, n,
                                     {0.5f + 0.5f * std::cos(theta), 0.5f + 0.5f * std::sin(theta)}});
        }
        for (int c = 0; c < segments; ++c) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(c), b = a + 1;
            // The bottom cap reverses the order so that its front faces down.
            if (cap == 0) mesh.indices.insert(mesh.indices.end(), {centre, a, b});
            else mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        }
    }
    mesh.touch();
    return mesh;
}

Mesh Mesh::plane(float width, float depth, int cells) {
    Mesh mesh;
    width = safe(width, 10.0f);
    depth = safe(depth, 10.0f);
    // The upper limit keeps the grid to at most 1025 x 1025 vertices.
    cells = std::clamp(cells, 1, 1024);
    const float n = static_cast<float>(cells);
    addGrid(mesh, cells, cells, [&](int c, int r) {
        const float s = static_cast<float>(c) / n, t = static_cast<float>(r) / n;
        // Depth runs from +Z to -Z as rows increase, which makes the grid's front face up.
        return Vertex{{(s - 0.5f) * width, 0, (0.5f - t) * depth}, {0, 1, 0}, {s, t}};
    });
    mesh.touch();
    return mesh;
}

Mesh Mesh::heightField(int columns, int rows, float cellSize, const std::vector<float>& heights) {
    Mesh mesh;
    columns = std::clamp(columns, 2, 4096);
    rows = std::clamp(rows, 2, 4096);
    cellSize = safe(cellSize, 1.0f);
    auto heightAt = [&](int c, int r) {
        // Clamping lets the normals below ask for neighbours beyond the border; they get the edge
        // sample again.
        c = std::clamp(c, 0, columns - 1);
        r = std::clamp(r, 0, rows - 1);
        const auto i = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
        const float v = i < heights.size() ? heights[i] : 0.0f;
        return std::isfinite(v) ? v : 0.0f;
    };
    // Rows run from +Z down to the origin so the grid's winding faces up.
    addGrid(mesh, columns - 1, rows - 1, [&](int c, int rr) {
        const int r = rows - 1 - rr;
        // The slope comes from the neighbours on both sides, two cells apart. With cells of 1 and
        // heights rising 1 per sample along X this is (-2, 2, 0), normalised to (-0.707, 0.707,
        // 0).
        const Vec3 n = Vec3{heightAt(c - 1, r) - heightAt(c + 1, r), 2 * cellSize, heightAt(c, r - 1) - heightAt(c, r + 1)}.normalized();
        return Vertex{{static_cast<float>(c) * cellSize, heightAt(c, r), static_cast<float>(r) * cellSize}, n,
                      {static_cast<float>(c) / static_cast<float>(columns - 1), static_cast<float>(rr) / static_cast<float>(rows - 1)}};
    });
    mesh.touch();
    return mesh;
}

} // namespace engine
