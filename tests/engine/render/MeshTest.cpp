/*
 * Checks generated triangle meshes by their geometry: size, winding, normals and vertex colours.
 * One shared helper walks the triangles of a mesh, and the shape, height field and merging tests
 * each pass their results through it before or after checking bounds and counts.
 */
#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Mesh;
using engine::Vec3;

// For every triangle the face must point the way its vertex normals do, and the winding must be
// the rasteriser's front face: (b - a) x (c - a) points against the outward normal in the
// engine's left-handed frame.
void expectOutwardAndFrontFacing(const Mesh& mesh, const char* label) {
    // A failed assert leaves only this helper; the calling test carries on.
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << label;
    int wrong = 0, degenerate = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 face = engine::cross(b.position - a.position, c.position - a.position);
        // The cross product's length is twice the triangle's area. Collapsed triangles are skipped
        // first, as their dot product near zero would count as wrong winding.
        if (face.length() < 1e-7f) {
            ++degenerate; // sphere poles
            continue;
        }
        // The sum is not normalised, since only the sign of the dot product is used.
        const Vec3 n = a.normal + b.normal + c.normal;
        if (engine::dot(face, n) >= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << label;
    // The strict comparison also fails an empty mesh, because 0 < 0 is false.
    EXPECT_LT(degenerate, static_cast<int>(mesh.triangleCount())) << label;
    for (const auto& v : mesh.vertices) EXPECT_NEAR(v.normal.length(), 1.0f, 1e-3f) << label;
}

TEST(Mesh, ShapesFaceOutwardWithTheirSize) {
    struct Case {
        const char* label;
        Mesh mesh;
        // Expected corners of a shape centred on the origin. The capsule's 3.0 is its full height
        // with caps, hence y from -1.5 to 1.5.
        Vec3 min, max;
    };
    const Case cases[] = {
        {"box", Mesh::box({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
        {"sphere", Mesh::sphere(1.5f, 12, 8), {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
        {"capsule", Mesh::capsule(0.5f, 3.0f, 12, 4), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"cylinder", Mesh::cylinder(1.0f, 2.0f, 16), {-1, -1, -1}, {1, 1, 1}},
        {"plane", Mesh::plane(10, 4, 3), {-5, 0, -2}, {5, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        expectOutwardAndFrontFacing(c.mesh, c.label);
        const auto& b = c.mesh.bounds();
        EXPECT_NEAR(b.min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(b.min.z, c.min.z, 1e-3f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-3f);
        EXPECT_NEAR(b.max.z, c.max.z, 1e-3f);
    }
}

TEST(Mesh, HeightFieldFollowsItsSamplesAndSurvivesBadOnes) {
    // 3 x 2 samples: row 0 at z = 0, row 1 at z = 2.
    const Mesh field = Mesh::heightField(3, 2, 2.0f, {0, 1, 2, 3, NAN});
    // Six grid points get only five samples: index 3 is the 3 at (0, 2), index 4 is the NaN at (2,
    // 2), and index 5 at (4, 2) has none. Two cells of two triangles give 4.
    EXPECT_EQ(field.vertices.size(), 6u);
    EXPECT_EQ(field.triangleCount(), 4u);
    expectOutwardAndFrontFacing(field, "height field");
    bool sawTop = false, sawMissing = false;
    for (const auto& v : field.vertices) {
        // A NaN that leaked into a normal would fail here too, since comparisons with NaN are
        // false.
        EXPECT_GT(v.normal.y, 0.0f);
        if (v.position.x == 0 && v.position.z == 2) sawTop = v.position.y == 3;
        if (v.position.x == 4 && v.position.z == 2) sawMissing = v.position.y == 0; // past the samples: 0
    }
    EXPECT_TRUE(sawTop);
    EXPECT_TRUE(sawMissing);
    EXPECT_NEAR(field.bounds().max.x, 4, 1e-5f);
    EXPECT_NEAR(field.bounds().max.y, 3, 1e-5f);
}

TEST(Mesh, AppendMovesNormalsAndTintsWithTheTransform) {
    Mesh merged;
    const Mesh box = Mesh::box({1, 1, 1});
    merged.append(box, engine::Mat4::trs({10, 0, 0}, engine::Quat::identity(), {1, 1, 1}));
    // Scale applies before rotation: the box grows to 2 along X, then the turn lays that length
    // along Z, so it spans 5 - 1 to 5 + 1.
    merged.append(box, engine::Mat4::trs({0, 0, 5}, engine::Quat::fromEuler(0, 90, 0), {2, 1, 1}), 0xFF0000FFu);
    EXPECT_EQ(merged.vertices.size(), box.vertices.size() * 2);
    EXPECT_EQ(merged.triangleCount(), box.triangleCount() * 2);
    // The first append gave no tint, yet its vertices need colours once the second one has them;
    // they come out white.
    ASSERT_EQ(merged.colors.size(), merged.vertices.size());
    EXPECT_EQ(merged.colors.front(), 0xFFFFFFFFu);
    EXPECT_EQ(merged.colors.back(), 0xFF0000FFu);
    EXPECT_NEAR(merged.bounds().min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(merged.bounds().max.x, 10.5f, 1e-4f);
    // The turned, stretched box is 2 long along world Z.
    EXPECT_NEAR(merged.bounds().max.z, 6.0f, 1e-4f);
    expectOutwardAndFrontFacing(merged, "merged");
}

} // namespace
