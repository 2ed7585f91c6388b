/*
 * Groups opaque renderers into batches and keeps one merged world-space mesh for each. Adding or
 * removing a part just marks its batch dirty; update later takes out parts that no longer fit,
 * compares the rest with their last snapshot and rebuilds where something differs. Each member
 * stores its batch's index in m_batchSlot, so batches are appended or cleared together, not erased
 * singly. Members are raw pointers, so a renderer must be removed before it dies.
 */
#include "engine/render/StaticBatcher.h"

#include "engine/render/DrawList2D.h"
#include "engine/render/Mat4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kCell = 64.0f;

Mat4 worldMatrix(const Transform& t) { return Mat4::trs(t.position(), t.rotation(), t.lossyScale()); }

// Rounds down rather than towards zero: 70 gives 1 and -10 gives -1. Truncation would put -10 in
// cell 0 and make the square around the origin twice as wide. NaN and infinities land in cell 0.
long long cellOf(float v) {
    if (!std::isfinite(v)) return 0;
    // Far beyond any level, but the conversion must stay defined.
    constexpr double kLimit = 1e15;
    return static_cast<long long>(std::clamp(std::floor(static_cast<double>(v) / kCell), -kLimit, kLimit));
}

// Reads the mesh even when the renderer is not drawable, so a member needs a mesh at all times.
StaticBatcher::Batch::Seen look(MeshRenderer& r) {
    const auto& mesh = r.mesh();
    return {r.drawable(), r.transform().poseVersion(), DrawList2D::packColor(r.color), mesh->version(), mesh->id()};
}

// The version alone would miss a swap between two meshes that happen to have the same version
// number, so the id is compared too.
bool sameSeen(const StaticBatcher::Batch::Seen& a, const StaticBatcher::Batch::Seen& b) {
    return a.drawable == b.drawable && a.poseVersion == b.poseVersion && a.color == b.color && a.meshVersion == b.meshVersion &&
           a.meshId == b.meshId;
}
} // namespace

bool StaticBatcher::add(MeshRenderer& renderer) {
    if (renderer.color.a < 1.0f) return false;
    const auto& texture = renderer.texturePicture();
    const int layer = renderer.object().layer();
    const Bounds world = transformed(renderer.mesh()->bounds(), worldMatrix(renderer.transform()));
    // Empty bounds have no useful centre, so the object's position picks the cell instead.
    const Vec3 centre = world.empty ? renderer.transform().position() : world.center();
    const long long cx = cellOf(centre.x), cz = cellOf(centre.z);
    auto it = std::find_if(m_batches.begin(), m_batches.end(), [&](const Batch& b) {
        return b.texture == texture && b.unlit == renderer.unlit && b.layer == layer && b.cellX == cx && b.cellZ == cz;
    });
    if (it == m_batches.end()) {
        Batch batch;
        batch.mesh = std::make_shared<Mesh>();
        batch.texture = texture;
        batch.unlit = renderer.unlit;
        batch.layer = layer;
        batch.cellX = cx;
        batch.cellZ = cz;
        m_batches.push_back(std::move(batch));
        it = m_batches.end() - 1;
    }
    it->members.push_back(&renderer);
    // A blank snapshot keeps seen and members paired by index. The dirty flag makes update
    // rebuild, which fills it in, before it is ever compared.
    it->seen.push_back({});
    it->dirty = true;
    renderer.m_batchSlot = static_cast<int>(it - m_batches.begin());
    return true;
}

void StaticBatcher::remove(MeshRenderer& renderer) {
    // A renderer that is in no batch has slot -1, so removing it does nothing.
    if (renderer.m_batchSlot < 0 || renderer.m_batchSlot >= static_cast<int>(m_batches.size())) return;
    Batch& batch = m_batches[static_cast<std::size_t>(renderer.m_batchSlot)];
    renderer.m_batchSlot = -1;
    for (std::size_t i = 0; i < batch.members.size(); ++i)
        if (batch.members[i] == &renderer) {
            batch.members.erase(batch.members.begin() + static_cast<std::ptrdiff_t>(i));
            batch.seen.erase(batch.seen.begin() + static_cast<std::ptrdiff_t>(i));
            // The part's triangles stay in the merged mesh until the next update. A batch left
            // without members is kept, so the slots of later batches remain right.
            batch.dirty = true;
            return;
        }
}

// The cell is not tested: a part that moves into another square stays in its batch, which is
// merely rebuilt.
bool StaticBatcher::fits(const Batch& batch, MeshRenderer& renderer) {
    return renderer.color.a >= 1.0f && renderer.unlit == batch.unlit && renderer.object().layer() == batch.layer &&
           renderer.texturePicture() == batch.texture;
}

void StaticBatcher::update(std::vector<MeshRenderer*>& misfits) {
    for (Batch& batch : m_batches) {
        for (std::size_t i = 0; i < batch.members.size();) {
            MeshRenderer& r = *batch.members[i];
            if (fits(batch, r)) {
                ++i;
                continue;
            }
            // The next member slides into position i after the erase, so i does not advance. The
            // misfit is handed out instead of being added again here, because add may grow
            // m_batches and invalidate the reference this loop holds.
            r.m_batchSlot = -1;
            batch.members.erase(batch.members.begin() + static_cast<std::ptrdiff_t>(i));
            batch.seen.erase(batch.seen.begin() + static_cast<std::ptrdiff_t>(i));
            batch.dirty = true;
            misfits.push_back(&r);
        }
        if (!batch.dirty)
            for (std::size_t i = 0; i < batch.members.size() && !batch.dirty; ++i)
                batch.dirty = !sameSeen(batch.seen[i], look(*batch.members[i]));
        if (batch.dirty) rebuild(batch);
    }
}

void StaticBatcher::rebuild(Batch& batch) {
    Mesh merged;
    for (std::size_t i = 0; i < batch.members.size(); ++i) {
        MeshRenderer& r = *batch.members[i];
        // Taken for hidden members too, so that showing one later counts as a change.
        batch.seen[i] = look(r);
        if (batch.seen[i].drawable) merged.append(*r.mesh(), worldMatrix(r.transform()), batch.seen[i].color);
    }
    merged.touch();
    // Keep the same mesh object so the renderer's upload slot is reused.
    batch.mesh->vertices = std::move(merged.vertices);
    batch.mesh->indices = std::move(merged.indices);
    batch.mesh->colors = std::move(merged.colors);
    batch.mesh->touch();
    batch.bounds = batch.mesh->bounds();
    batch.dirty = false;
}

// The slots must be reset, or an old index could pass the range check in remove once new batches
// exist.
void StaticBatcher::clear() {
    for (Batch& batch : m_batches)
        for (MeshRenderer* r : batch.members) r->m_batchSlot = -1;
    m_batches.clear();
}

} // namespace engine
