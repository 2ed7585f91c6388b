#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer;
class Texture;

/// Merges static mesh renderers into a few large meshes: one per picture, lighting mode and
/// layer within each 64-metre square of the ground plan, so culling still drops far squares.
/// A merged mesh is rebuilt when one of its parts is added, removed, hidden, shown, moved,
/// recoloured or given a new mesh. A part that no longer belongs (made translucent, given
/// another picture, lighting mode or layer) leaves its batch and is handed back to the
/// renderer. Main thread only; owned by the renderer.
class StaticBatcher {
public:
    struct Batch {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Texture> texture;
        bool unlit = false;
        int layer = 0;
        Bounds bounds;
        long long cellX = 0, cellZ = 0;
        std::vector<MeshRenderer*> members;
        bool dirty = true;
        // What each member looked like when the mesh was merged.
        struct Seen {
            bool drawable;
            std::uint64_t poseVersion;
            std::uint32_t color;
            std::uint64_t meshVersion;
            std::uint64_t meshId;
        };
        std::vector<Seen> seen;
    };

    /// False when the renderer cannot be merged (blended colour); it is then drawn alone.
    bool add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    /// Notices changed parts and re-merges their batches. Parts that no longer fit their batch
    /// are taken out of it and appended to `misfits` for the renderer to place again.
    void update(std::vector<MeshRenderer*>& misfits);
    void clear();
    const std::vector<Batch>& batches() const { return m_batches; }

private:
    void rebuild(Batch& batch);
    static bool fits(const Batch& batch, MeshRenderer& renderer);

    std::vector<Batch> m_batches;
};

} // namespace engine
