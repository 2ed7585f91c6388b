#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/render/FramePlan.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/System.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Environment;
class GlBackend;
class Light;
class MeshRenderer;

/// The renderer: each frame it draws every enabled camera's view of the scene (render hook),
/// then the 2D overlay that the UI and the GUI pass filled (present hook). A null renderer
/// does the same bookkeeping (culling, merging, the overlay) without drawing, for headless
/// runs and tests. Cameras, lights and mesh renderers add themselves while they are enabled.
/// The window or the off-screen context owns the GL context and presents the picture; this
/// only draws into it. Main thread only.
class RenderSystem : public System {
public:
    /// No drawing; the screen is `width` x `height` pixels.
    static std::unique_ptr<RenderSystem> createNull(int width, int height);
    /// Draws with the GL context current on this thread into `framebuffer` (0: the window's).
    /// Null, with the reason logged, when the context cannot run the shaders.
    static std::unique_ptr<RenderSystem> createGl(int width, int height, unsigned framebuffer = 0);
    ~RenderSystem() override;

    /// The 2D drawing of this frame, in screen pixels from the top-left corner. UI code adds to
    /// it during the render hook and the GUI pass; it is drawn over the 3D picture when the
    /// frame is presented and emptied when the next frame begins, so after a frame it still
    /// holds what that frame drew.
    DrawList2D& overlay() { return m_overlay; }
    const DrawList2D& overlay() const { return m_overlay; }

    /// Screen size in pixels; the app calls setSize when the window changes size.
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setSize(int width, int height);
    bool drawsPixels() const { return m_gl != nullptr; }
    /// Has the driver build every shader variant the current scene may draw with (see
    /// GlBackend::warmShaders) that it has not built yet: drivers build a variant the first time
    /// a draw uses it, and a frame that waits on that stalls for tens of milliseconds (the first
    /// explosion, the first bullet-camera cut). Draws nothing. Done on its own when a scene
    /// starts after a frame was shown (the last picture, a loading notice, stays up meanwhile),
    /// unless `warmOnSceneStart` is off; the first scene of a run is left to show at once.
    void warmShaders();
    bool warmOnSceneStart = true;
    /// Mesh shader variants the GL backend has built so far (of four); 0 for the null renderer.
    int shaderVariantsBuilt() const;

    /// The finished picture, RGBA rows top to bottom; empty for the null renderer.
    std::vector<std::uint8_t> readPixels() const;
    /// One pixel (x, y from the top-left corner), RGBA; zeros for the null renderer.
    std::uint32_t readPixel(int x, int y) const;
    /// Writes the finished picture as PNG; false (logged) for the null renderer or a write error.
    bool saveScreenshot(const std::filesystem::path& file) const;

    struct Stats {
        int cameras = 0;
        int drawn = 0;          ///< draw items over all cameras (a merged batch counts once)
        int culled = 0;         ///< items outside a camera's view or smaller than a pixel
        int batches = 0;        ///< instanced draws planned over all cameras (each draws alike items)
        int staticBatches = 0;  ///< merged meshes that exist
        std::size_t triangles = 0;
        int drawCalls = 0;      ///< GL draws, overlay included; 0 for the null renderer
    };
    /// Figures of the last frame drawn.
    const Stats& stats() const { return m_stats; }
    /// The last frame's plan: what each camera drew, in order.
    const FramePlan& lastPlan() const { return m_plan; }

    /// Cameras that draw, in drawing order (depth, then age).
    std::vector<Camera*> cameras() const;

    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Light& light);
    void remove(Light& light);
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void add(Environment& environment);
    void remove(Environment& environment);

    void beginFrame(Runtime&) override;
    void render(Runtime&) override;
    void present(Runtime&) override;
    void endFrame(Runtime&) override;
    void sceneStarted(Runtime&, Scene&) override;

private:
    RenderSystem(int width, int height);
    void plan();
    void planPass(Camera& camera, CameraPass& pass);
    /// Fills m_order with the items' indices nearest first (or farthest first).
    void sortByDistance(const std::vector<DrawItem>& items, bool farFirst);
    void groupOpaque(CameraPass& pass);
    void groupBlended(CameraPass& pass);
    /// Adds what passes the view and size tests; `renderer` (null for a merged batch) may give a
    /// coarser mesh for its size on screen.
    void addItem(CameraPass& pass, const Frustum& frustum, const Mesh& mesh, const Mat4& model, const Bounds& world,
                 Color color, const Texture* texture, bool unlit, MeshRenderer* renderer);

    int m_width;
    int m_height;
    std::unique_ptr<GlBackend> m_gl;
    DrawList2D m_overlay;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<MeshRenderer*> m_renderers; // drawn one by one
    std::vector<Environment*> m_environments;
    StaticBatcher m_batcher;
    std::vector<MeshRenderer*> m_misfits; // static renderers that left their batch this frame
    FramePlan m_plan;
    Stats m_stats;
    bool m_presented = false;
    float m_pixelsPerMetre = 1;

    // Scratch of the grouping of opaque items, kept so steady frames do not allocate.
    struct GroupKey {
        const Mesh* mesh;
        const Texture* texture;
        bool unlit;
        bool operator==(const GroupKey&) const = default;
    };
    struct GroupKeyHash {
        std::size_t operator()(const GroupKey& k) const;
    };
    std::unordered_map<GroupKey, std::uint32_t, GroupKeyHash> m_groupIndex;
    std::vector<std::uint32_t> m_groupSlots; // items per group, then each group's next slot
    std::vector<std::uint32_t> m_groupOf;
    std::vector<DrawItem> m_sorted;
    struct SortKey {
        float distance;
        std::uint32_t index;
    };
    std::vector<SortKey> m_order;
};

} // namespace engine
