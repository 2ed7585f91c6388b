/*
 * Supplies the mesh, picture and pose that a renderer is drawn with. Mesh and picture are made on
 * first request and then kept, so later changes to the shape fields show only after rebuildMesh.
 * Small round shapes may be swapped for one of two coarser meshes, which are also kept until
 * rebuildMesh or setMesh drops them.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/render/ShapeCache.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

namespace {
// On-screen sizes (box diagonal, pixels) below which round shapes lose segments: half of them
// below the first, a quarter (never under six) below the second.
constexpr float kWholeAbovePixels = 48.0f;
constexpr float kHalfAbovePixels = 12.0f;
constexpr int kFewestSegments = 6;
} // namespace

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& type) {
    type.field("shape", &MeshRenderer::shape)
        .field("size", &MeshRenderer::size)
        .field("segments", &MeshRenderer::segments)
        .field("terrainColumns", &MeshRenderer::terrainColumns)
        .field("terrainRows", &MeshRenderer::terrainRows)
        .field("cellSize", &MeshRenderer::cellSize)
        .field("heights", &MeshRenderer::heights)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("unlit", &MeshRenderer::unlit)
        .field("isStatic", &MeshRenderer::isStatic)
        .field("visible", &MeshRenderer::visible);
}

void MeshRenderer::onEnable() {
    if (auto* renderer = runtime().system<RenderSystem>()) renderer->add(*this);
}

void MeshRenderer::onDisable() {
    if (auto* renderer = runtime().system<RenderSystem>()) renderer->remove(*this);
}

const std::shared_ptr<Mesh>& MeshRenderer::mesh() {
    if (!m_mesh) rebuildMesh();
    return m_mesh;
}

// Returns a reference to a pointer held by this renderer, so a caller that keeps the mesh past a
// rebuild needs its own copy of the pointer.
const std::shared_ptr<Mesh>& MeshRenderer::meshForPixels(float pixels) {
    const std::shared_ptr<Mesh>& whole = mesh();
    if (pixels >= kWholeAbovePixels || (shape != MeshShape::Sphere && shape != MeshShape::Capsule && shape != MeshShape::Cylinder))
        return whole;
    const int level = pixels >= kHalfAbovePixels ? 0 : 1;
    // Level 0 halves the segments and level 1 quarters them. With 16 segments, 30 pixels gives 8,
    // while 5 pixels gives 4, raised to 6.
    const int fewer = std::max(kFewestSegments, std::clamp(segments, 3, 256) >> (level + 1));
    // A shape with few segments would gain nothing: with 6, the floor of 6 is no saving.
    if (fewer >= segments) return whole;
    std::shared_ptr<Mesh>& coarse = m_coarser[level];
    if (!coarse) coarse = ShapeCache::get(shape, size, fewer);
    return coarse;
}

// A null mesh becomes an empty one, so mesh() still has something to return.
void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    m_coarser[0].reset();
    m_coarser[1].reset();
    shape = MeshShape::Custom;
    m_mesh = mesh ? std::move(mesh) : std::make_shared<Mesh>();
}

void MeshRenderer::rebuildMesh() {
    // The coarser versions were made from the old fields and must go with the old mesh.
    m_coarser[0].reset();
    m_coarser[1].reset();
    switch (shape) {
    case MeshShape::Box:
    case MeshShape::Sphere:
    case MeshShape::Capsule:
    case MeshShape::Cylinder:
    case MeshShape::Plane: m_mesh = ShapeCache::get(shape, size, segments); break;
    case MeshShape::Terrain: {
        // Uses the same minimum of 2 as Mesh::heightField, so 1 x 5 expects 10 values. Widening
        // before the multiplication avoids int overflow.
        const auto wanted = static_cast<std::size_t>(std::max(terrainColumns, 2)) * static_cast<std::size_t>(std::max(terrainRows, 2));
        // No heights at all is accepted silently and gives flat ground.
        if (!heights.empty() && heights.size() != wanted)
            log::error(cat("object \"", object().name(), "\", MeshRenderer field \"heights\": ", heights.size(),
                           " values for a ", terrainColumns, " x ", terrainRows, " terrain; missing ones read as 0"));
        // Terrain is built for this renderer alone, not taken from ShapeCache.
        m_mesh = std::make_shared<Mesh>(Mesh::heightField(terrainColumns, terrainRows, cellSize, heights));
        break;
    }
    // Keeps the mesh given to setMesh, as no fields describe it.
    case MeshShape::Custom: break;
    }
    if (!m_mesh) m_mesh = std::make_shared<Mesh>(); // a custom shape without a mesh, or a shape number from nowhere
}

const std::shared_ptr<Texture>& MeshRenderer::texturePicture() {
    if (!m_textureResolved) {
        // Set before loading, so a failed attempt is neither repeated nor logged again on later
        // calls.
        m_textureResolved = true;
        if (!texture.empty()) {
            if (auto* resources = runtime().system<Resources>())
                m_texture = resources->texture(texture);
            else
                log::error(cat("object \"", object().name(), "\", MeshRenderer field \"texture\": no picture service to load \"",
                               texture, "\""));
        }
    }
    return m_texture;
}

Mat4 MeshRenderer::modelMatrix() const {
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.rotation(), t.lossyScale());
}

void MeshRenderer::setTexture(std::shared_ptr<Texture> picture) {
    m_texture = std::move(picture);
    // Stops the `texture` path from being loaded over this picture; a null picture therefore means
    // none.
    m_textureResolved = true;
}

} // namespace engine
