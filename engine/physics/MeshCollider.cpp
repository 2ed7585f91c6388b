/*
 * Builds a static triangle mesh shape for Bullet from the component's vertex and index arrays.
 * Both arrays are checked and copied into the ShapeData, and Bullet then reads those copies.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletInternal.h"

namespace engine {

void MeshCollider::describe(TypeBuilder<MeshCollider>& type) {
    describeCollider(type);
    type.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
}

int MeshCollider::watchedFields(float* out) const {
    // Only the array sizes are watched, so moving a vertex in place goes unnoticed until
    // refreshShape() is called.
    out[0] = static_cast<float>(vertices.size());
    out[1] = static_cast<float>(triangles.size());
    return 2;
}

bool MeshCollider::buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const {
    // Zero is also a multiple of 3, so the empty array needs its own test.
    if (triangles.empty() || triangles.size() % 3 != 0) {
        error = cat("field triangles holds ", triangles.size(), " indices, not a positive multiple of 3");
        return false;
    }
    if (!center.isFinite() || !lossyScale.isFinite()) {
        error = "field center or the object's scale is not finite";
        return false;
    }
    out.floats.reserve(vertices.size() * 3);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Center and scale go into the vertex itself: (1, 0, 0) with center (0, 1, 0) and scale 2
        // becomes (2, 2, 0).
        const Vec3 v = scaled(vertices[i] + center, lossyScale);
        if (!v.isFinite()) {
            error = cat("field vertices: vertex ", i, " is not finite");
            return false;
        }
        out.floats.insert(out.floats.end(), {v.x, v.y, v.z});
    }
    out.ints.reserve(triangles.size());
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const int index = triangles[i];
        // The sign is tested first, since a negative index cast to size_t would turn into a huge
        // number.
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            error = cat("field triangles: index ", i, " is ", index, " with ", vertices.size(), " vertices");
            return false;
        }
        out.ints.push_back(index);
    }
    // Bullet keeps these pointers without copying the data, so both arrays must be complete by now
    // and must stay unchanged in memory while the shape lives. Six indices give two triangles.
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(out.ints.size() / 3), out.ints.data(),
                                                            static_cast<int>(3 * sizeof(int)),
                                                            static_cast<int>(vertices.size()), out.floats.data(),
                                                            static_cast<int>(3 * sizeof(float)));
    // The shape refers to out.mesh without owning it, so the mesh must outlive the shape.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    // The vertices already include the center; an offset here would apply it twice.
    out.local.setIdentity();
    return true;
}

} // namespace engine
