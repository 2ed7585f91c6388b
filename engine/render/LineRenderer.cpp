/*
 * Turns a list of points into one mesh made of boxes, one for each usable segment. Before drawing,
 * the fields are compared with copies kept from the last build, and only a difference empties and
 * refills the mesh. The choice between world and object coordinates lives in the model matrix
 * alone, so switching it needs no rebuild.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <memory>

namespace engine {

namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

LineRenderer::LineRenderer() {
    unlit = true;
    // This also sets the shape to Custom, so the renderer keeps this mesh instead of building one
    // from the shape fields.
    setMesh(std::make_shared<Mesh>());
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& type) {
    type.field("positions", &LineRenderer::positions)
        .field("width", &LineRenderer::width)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("color", &LineRenderer::color)
        .field("texture", &LineRenderer::texture)
        .field("unlit", &LineRenderer::unlit)
        .field("visible", &LineRenderer::visible);
}

void LineRenderer::onEnable() {
    // A beam in world space cannot be merged by object pose; it is always drawn on its own.
    isStatic = false;
    MeshRenderer::onEnable();
}

Mat4 LineRenderer::modelMatrix() const { return useWorldSpace ? Mat4::identity() : MeshRenderer::modelMatrix(); }

void LineRenderer::prepareDraw() {
    if (m_built && positions == m_builtPositions && width == m_builtWidth) return;
    rebuild();
}

void LineRenderer::rebuild() {
    m_built = true;
    m_builtPositions = positions;
    m_builtWidth = width;
    float w = width;
    if (!std::isfinite(w) || w < 0.0f) {
        // The flag is never reset, so a renderer warns once, however often it is rebuilt.
        if (!m_loggedBadWidth)
            log::warning(cat("object \"", object().name(), "\", LineRenderer field \"width\": ", width,
                             " is not a thickness; drawn 0.05 m thick"));
        m_loggedBadWidth = true;
        w = 0.05f;
    }
    // A shape's mesh may be shared through ShapeCache; clearing it below would empty it for other
    // renderers too.
    if (shape != MeshShape::Custom) setMesh(std::make_shared<Mesh>()); // code switched it to a shape
    Mesh& beam = *mesh();
    beam.vertices.clear();
    beam.indices.clear();
    beam.colors.clear();
    // Starts at the second point, so a list of none or one leaves the beam empty.
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const Vec3 a = positions[i - 1], b = positions[i];
        if (!finite(a) || !finite(b)) {
            if (!m_loggedBadPoint)
                log::warning(cat("object \"", object().name(), "\", LineRenderer field \"positions\": point ",
                                 finite(a) ? i : i - 1, " is not a number; the segments touching it are left out"));
            m_loggedBadPoint = true;
            continue;
        }
        const Vec3 d = b - a;
        const float length = d.length();
        // A segment this short has no usable direction to divide out.
        if (length < 1e-6f || w == 0.0f) continue;
        const Vec3 along = d / length;
        // Any up that is not along the segment gives a square section.
        const Vec3 up = std::fabs(along.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::up();
        const Mat4 place = Mat4::trs((a + b) * 0.5f, Quat::lookRotation(along, up), {1, 1, 1});
        // The box is long in Z, which the rotation turns along the segment: (0,0,0) to (4,0,0)
        // gives a box 4 long centred on (2,0,0).
        beam.append(Mesh::box({w, w, length}), place);
    }
    // Needed even after append: it shrinks the bounds to the new points and raises the version
    // when no segment was added.
    beam.touch();
}

} // namespace engine
