#pragma once

#include "engine/core/Vec.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

enum class MeshShape;

/// The procedural meshes of mesh renderers, shared by every renderer that asks for the same
/// shape, size and subdivisions: ninety soldiers hold one mesh per kind of limb, so it is built,
/// kept and uploaded once, and the renderer can draw all copies of it in one instanced draw. A
/// shared mesh must not be edited; code that edits a mesh gives its renderer its own with
/// MeshRenderer::setMesh. The cache holds meshes weakly: one no renderer uses is freed.
/// Main thread only.
class ShapeCache {
public:
    /// The mesh of `shape` (Box, Sphere, Capsule, Cylinder or Plane; see MeshShape for what
    /// `size` and `segments` mean); null for the other shapes, which are not shared.
    static std::shared_ptr<Mesh> get(MeshShape shape, Vec3 size, int segments);
    /// Meshes alive in the cache (for tests and figures).
    static std::size_t liveCount();
};

} // namespace engine
