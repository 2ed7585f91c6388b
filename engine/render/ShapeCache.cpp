/*
 * Hands out shared procedural meshes from one process-wide map. A request is first normalised,
 * then looked up: a live entry is returned as it is, while a miss builds the mesh and stores a
 * weak reference. The callers own the meshes, so entries go stale and are swept out after enough
 * misses.
 */
#include "engine/render/ShapeCache.h"

#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <tuple>

namespace engine {

namespace {

// Sizes compare by their bits, so only exactly equal shapes share (and NaN never breaks the map).
using Key = std::tuple<int, std::uint32_t, std::uint32_t, std::uint32_t, int>;

struct Cache {
    std::map<Key, std::weak_ptr<Mesh>> meshes;
    std::size_t missesSinceSweep = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

Mesh build(MeshShape shape, Vec3 size, int segments) {
    const int seg = std::clamp(segments, 3, 256);
    switch (shape) {
    case MeshShape::Box: return Mesh::box(size);
    case MeshShape::Sphere: return Mesh::sphere(size.x * 0.5f, seg, std::max(2, seg / 2));
    case MeshShape::Capsule: return Mesh::capsule(size.x * 0.5f, size.y, seg, std::max(1, seg / 4));
    case MeshShape::Cylinder: return Mesh::cylinder(size.x * 0.5f, size.y, seg);
    // Takes segments rather than seg, so a plane can have 1 subdivision where seg would force 3.
    case MeshShape::Plane: return Mesh::plane(size.x, size.z, std::clamp(segments, 1, 256));
    default: return {};
    }
}

} // namespace

std::shared_ptr<Mesh> ShapeCache::get(MeshShape shape, Vec3 size, int segments) {
    switch (shape) {
    case MeshShape::Box: segments = 0; break; // a box has no subdivisions
    case MeshShape::Sphere:
    case MeshShape::Capsule:
    // Clamped before the key is made, so requests for 300 and 256 segments share one entry.
    case MeshShape::Cylinder: segments = std::clamp(segments, 3, 256); break;
    case MeshShape::Plane: segments = std::clamp(segments, 1, 256); break;
    default: return nullptr;
    }
    Cache& c = cache();
    const Key key{static_cast<int>(shape), std::bit_cast<std::uint32_t>(size.x), std::bit_cast<std::uint32_t>(size.y),
                  std::bit_cast<std::uint32_t>(size.z), segments};
    // A new key gets an empty weak_ptr, which fails to lock just like one whose mesh was freed, so
    // both go on to build.
    std::weak_ptr<Mesh>& slot = c.meshes[key];
    if (auto mesh = slot.lock()) return mesh;
    auto mesh = std::make_shared<Mesh>(build(shape, size, segments));
    slot = mesh;
    // Drop entries of freed meshes now and then, so a level's many one-off sizes do not pile up.
    if (++c.missesSinceSweep > 64 && c.missesSinceSweep > c.meshes.size() / 2) {
        // With 300 entries this runs at the 151st miss, with 100 at the 65th. The mesh just built
        // survives, since the local pointer holds it.
        std::erase_if(c.meshes, [](const auto& entry) { return entry.second.expired(); });
        c.missesSinceSweep = 0;
    }
    return mesh;
}

std::size_t ShapeCache::liveCount() {
    std::size_t n = 0;
    for (const auto& entry : cache().meshes)
        if (!entry.second.expired()) ++n;
    return n;
}

} // namespace engine
