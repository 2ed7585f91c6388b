#pragma once

#include "engine/render/FramePlan.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class DrawList2D;
class Mesh;
class Texture;

/// Draws frame plans and overlays with OpenGL 3.3 core or GLES 3.0 on the context current on
/// this thread. Meshes and textures are uploaded on first use, again when their version
/// changes, and freed a few seconds after they were last drawn. Owned by the renderer.
class GlBackend {
public:
    /// Null, with the reason logged, when the shaders do not build on this context.
    static std::unique_ptr<GlBackend> create(unsigned framebuffer);
    ~GlBackend();
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void drawFrame(const FramePlan& plan, int width, int height);
    void drawOverlay(const DrawList2D& overlay, int width, int height);
    /// RGBA pixels of the framebuffer; x, y from the bottom-left corner, rows bottom to top.
    void read(int x, int y, int width, int height, std::uint8_t* out) const;
    void collectGarbage();
    /// Kinds of picture, as far as the driver's code for drawing with one differs: smooth
    /// (filtered, and mipmapped on meshes) or sharp, and whether each side is a power of two.
    static constexpr int kSmooth = 1, kWidePowerOfTwo = 2, kHighPowerOfTwo = 4;
    static int pictureKind(const Texture& texture);
    /// Has the driver build, now, the code for every way a frame may draw: each mesh shader
    /// variant opaque and blended, with no picture and with one of each kind in `meshPictures`
    /// (which are uploaded too),
    /// with and without spot and point lights; the overlay with no picture and with smooth
    /// ones. The driver builds that code on the first draw that needs it, and a frame of play
    /// that waits on it stalls for tens of milliseconds (the first bullet-camera cut, the first
    /// blast). Draws nothing: the warming triangles lie outside the view. What an earlier call
    /// warmed is not drawn again.
    void warmShaders(const std::vector<const Texture*>& meshPictures, int width, int height);
    /// How many of the four mesh shader variants are built.
    int meshVariantsBuilt() const;
    void resetCounters() { m_drawCalls = 0; }
    int drawCalls() const { return m_drawCalls; }

private:
    struct Program {
        unsigned id = 0;
        std::unordered_map<const char*, int> uniforms;
        int at(const char* name);
    };
    struct GpuMesh {
        unsigned vao = 0, vertexBuffer = 0, colorBuffer = 0, indexBuffer = 0;
        std::uint64_t version = 0;
        int indexCount = 0;
        std::uint64_t lastUsed = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
        bool mipmapped = false;
        bool smooth = true;
        std::uint64_t lastUsed = 0;
    };

    GlBackend() = default;
    bool init(unsigned framebuffer);
    /// The mesh shader variant (bit 0 textured, bit 1 spot and point lights), built on first
    /// use; null, logged once, when it does not build.
    Program* meshProgram(int variant);
    GpuMesh& upload(const Mesh& mesh);
    /// Makes the shared white colour store hold at least `count` vertices.
    void whiteColors(std::size_t count);
    unsigned bind(const Texture* texture, bool forMeshes);
    void drawPass(const CameraPass& pass, const EnvironmentData& env, int width, int height, bool first);
    /// Gathers the pass's per-item data (opaque items, then blended ones) for instanced draws.
    void fillInstances(const CameraPass& pass);
    /// One instanced draw per batch, its items' data uploaded for it; `firstInstance` is where
    /// `items` start in the gathered data.
    void drawBatches(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches, std::size_t firstInstance,
                     bool localLights);
    void setPassUniforms(Program& program, const CameraPass& pass, const EnvironmentData& env);

    unsigned m_framebuffer = 0;
    bool m_desktop = true;
    // Mesh shader variants: bit 0 textured, bit 1 spot and point lights.
    Program m_mesh[4];
    bool m_meshFailed[4] = {false, false, false, false};
    // The pass being drawn, for variants first used in it, and which variants have its uniforms.
    const CameraPass* m_pass = nullptr;
    const EnvironmentData* m_environment = nullptr;
    bool m_passUniformsSet[4] = {false, false, false, false};
    Program m_sky, m_overlay;
    unsigned m_emptyVao = 0, m_overlayVao = 0, m_overlayVertices = 0, m_overlayIndices = 0;
    unsigned m_white = 0;
    // What an instanced draw reads per item: the placement by columns (see the mesh shader) and
    // the material colour.
    struct Instance {
        float model[16];
        float tint[4];
    };
    std::vector<Instance> m_instances;
    unsigned m_instanceBuffer = 0;
    // Picture kinds warmed so far (-1: no picture), and whether the overlay was.
    std::vector<int> m_warmedKinds;
    bool m_overlayWarmed = false;
    // White vertex colours for meshes without their own, shared by all of them.
    unsigned m_whiteColors = 0;
    std::size_t m_whiteCount = 0;
    std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
    std::unordered_map<std::uint64_t, GpuTexture> m_textures;
    std::uint64_t m_frame = 0;
    int m_drawCalls = 0;
};

} // namespace engine
