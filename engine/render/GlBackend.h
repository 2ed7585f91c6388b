#pragma once

#include "engine/render/FramePlan.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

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
    GpuMesh& upload(const Mesh& mesh);
    unsigned bind(const Texture* texture, bool forMeshes);
    void drawPass(const CameraPass& pass, const EnvironmentData& env, int width, int height, bool first);
    void drawItems(const std::vector<DrawItem>& items, bool localLights);
    void setPassUniforms(Program& program, const CameraPass& pass, const EnvironmentData& env);

    unsigned m_framebuffer = 0;
    bool m_desktop = true;
    // Mesh shader variants: bit 0 textured, bit 1 spot and point lights.
    Program m_mesh[4];
    Program m_sky, m_overlay;
    unsigned m_emptyVao = 0, m_overlayVao = 0, m_overlayVertices = 0, m_overlayIndices = 0;
    unsigned m_white = 0;
    std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
    std::unordered_map<std::uint64_t, GpuTexture> m_textures;
    std::uint64_t m_frame = 0;
    int m_drawCalls = 0;
};

} // namespace engine
