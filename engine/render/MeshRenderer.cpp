#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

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

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    shape = MeshShape::Custom;
    m_mesh = mesh ? std::move(mesh) : std::make_shared<Mesh>();
}

void MeshRenderer::rebuildMesh() {
    const int seg = std::clamp(segments, 3, 256);
    switch (shape) {
    case MeshShape::Box: m_mesh = std::make_shared<Mesh>(Mesh::box(size)); break;
    case MeshShape::Sphere: m_mesh = std::make_shared<Mesh>(Mesh::sphere(size.x * 0.5f, seg, std::max(2, seg / 2))); break;
    case MeshShape::Capsule:
        m_mesh = std::make_shared<Mesh>(Mesh::capsule(size.x * 0.5f, size.y, seg, std::max(1, seg / 4)));
        break;
    case MeshShape::Cylinder: m_mesh = std::make_shared<Mesh>(Mesh::cylinder(size.x * 0.5f, size.y, seg)); break;
    case MeshShape::Plane: m_mesh = std::make_shared<Mesh>(Mesh::plane(size.x, size.z, std::clamp(segments, 1, 256))); break;
    case MeshShape::Terrain: {
        const auto wanted = static_cast<std::size_t>(std::max(terrainColumns, 2)) * static_cast<std::size_t>(std::max(terrainRows, 2));
        if (!heights.empty() && heights.size() != wanted)
            log::error(cat("object \"", object().name(), "\", MeshRenderer field \"heights\": ", heights.size(),
                           " values for a ", terrainColumns, " x ", terrainRows, " terrain; missing ones read as 0"));
        m_mesh = std::make_shared<Mesh>(Mesh::heightField(terrainColumns, terrainRows, cellSize, heights));
        break;
    }
    case MeshShape::Custom:
        if (!m_mesh) m_mesh = std::make_shared<Mesh>();
        break;
    }
}

const std::shared_ptr<Texture>& MeshRenderer::texturePicture() {
    if (!m_textureResolved) {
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
    m_textureResolved = true;
}

} // namespace engine
