#pragma once

#include "engine/core/Vec.h"
#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The procedural shapes a mesh renderer can make from its fields.
enum class MeshShape {
    Box = 0,      ///< `size` metres
    Sphere = 1,   ///< diameter `size.x`
    Capsule = 2,  ///< diameter `size.x`, height `size.y`, Y up
    Cylinder = 3, ///< diameter `size.x`, height `size.y`, Y up
    Plane = 4,    ///< `size.x` by `size.z`, facing up
    Terrain = 5,  ///< `terrainColumns` x `terrainRows` `heights`, `cellSize` apart
    Custom = 6,   ///< a mesh given in code with setMesh()
};

/// Draws a mesh at its object's pose with a colour and an optional picture. It draws while it
/// is enabled on an active object, `visible` is set and its layer is in the camera's culling
/// mask. Static renderers (`isStatic`) are merged with their static neighbours of the same
/// picture into a few large draws; they may still move or hide, at the cost of a re-merge. The
/// others are drawn as instances: all renderers of one mesh, picture and lighting mode in a
/// camera's view take one draw, each with its own pose and colour (see docs/rendering.md).
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};
    /// Subdivisions around round shapes, and cells of a plane side.
    int segments = 16;
    int terrainColumns = 2;
    int terrainRows = 2;
    float cellSize = 1.0f;
    std::vector<float> heights;
    /// Material: colour times picture; alpha below 1 draws blended after opaque objects.
    Color color = Color::white();
    /// Picture path under assets/ (see Resources); empty draws the colour alone.
    std::string texture;
    /// Ignores lights and fog (sky props, muzzle flashes, markers).
    bool unlit = false;
    bool isStatic = false;
    /// The renderer's own show/hide switch, independent of the component's enabled flag.
    bool visible = true;

    static void describe(TypeBuilder<MeshRenderer>& type);
    void onEnable() override;
    void onDisable() override;

    /// The mesh drawn, built from the shape fields on first use. Procedural shapes are shared
    /// with every renderer of the same shape, size and segments (ShapeCache): do not edit them;
    /// give the renderer a mesh of its own with setMesh to edit one.
    const std::shared_ptr<Mesh>& mesh();
    /// The mesh to draw when the renderer's box spans about `pixels` pixels across on screen:
    /// round shapes (sphere, capsule, cylinder) small on screen are drawn with fewer segments,
    /// which looks the same at that size and saves the software rasteriser most of their
    /// vertices. Other shapes and custom meshes are always drawn whole. Called by the renderer.
    const std::shared_ptr<Mesh>& meshForPixels(float pixels);
    /// Draws `mesh` instead of a shape (shape becomes Custom).
    void setMesh(std::shared_ptr<Mesh> mesh);
    /// Rebuilds the shape after its fields changed at run time.
    void rebuildMesh();
    /// The picture drawn, resolved from `texture` through Resources on first use; null for none.
    const std::shared_ptr<Texture>& texturePicture();
    void setTexture(std::shared_ptr<Texture> picture);
    /// True when it draws at all: enabled, active, visible.
    bool drawable() const { return isActiveAndEnabled() && visible; }

    /// Called by the renderer once a frame, before it plans the cameras, on renderers it draws
    /// one by one; a renderer whose mesh follows other fields (a line) brings it up to date here.
    virtual void prepareDraw() {}
    /// Where the mesh is drawn: the object's world pose and scale, unless a subclass keeps its
    /// mesh in world space.
    virtual Mat4 modelMatrix() const;

    /// The merged static batch this renderer is part of, or -1 when it is drawn on its own.
    int batchSlot() const { return m_batchSlot; }

private:
    friend class StaticBatcher;
    int m_batchSlot = -1;
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Mesh> m_coarser[2]; // of a round shape: half and quarter segments, made on first use
    std::shared_ptr<Texture> m_texture;
    bool m_textureResolved = false;
};

} // namespace engine
