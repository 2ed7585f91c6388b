#pragma once

#include "engine/core/Vec.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

/// One mesh to draw in one camera's pass. Pointers stay valid until the frame is drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    Mat4 model;
    Color color;
    const Texture* texture = nullptr;
    bool unlit = false;
    /// Distance from the camera to the item's bounds centre, in metres.
    float distance = 0;
};

/// Items of one pass drawn together in one instanced draw: `count` items from `first` in the
/// pass's opaque or blended list, all of the same mesh, picture and lighting mode.
struct DrawBatch {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// A light as the shaders take it: colour already times intensity.
struct LightData {
    LightType type = LightType::Directional;
    Vec3 position;
    Vec3 direction{0, 0, 1};
    Vec3 color{1, 1, 1};
    float range = 10;
    float cosOuter = -2; ///< below -1: no cone (point light)
    float cosInner = -2;
};

struct EnvironmentData {
    Color skyTop{0.32f, 0.52f, 0.82f, 1};
    Color skyHorizon{0.75f, 0.82f, 0.90f, 1};
    Color ambient{0.35f, 0.37f, 0.42f, 1};
    /// 0 off, otherwise Environment::FogMode.
    int fogMode = 0;
    Color fogColor;
    float fogDensity = 0.01f, fogStart = 50, fogEnd = 300;
};

/// What one camera draws. Opaque items are grouped by mesh, picture and lighting mode, each group
/// drawn in one instanced draw: groups in the order of their nearest item, items in a group
/// nearest first, so most hidden pixels are never shaded. Blended items are drawn farthest first
/// (each in its place, so they blend right), and runs of alike neighbours share a draw.
struct CameraPass {
    Mat4 view, projection, viewProjection;
    Vec3 position;
    Vec4 viewport; ///< pixels: x, y from bottom-left, width, height
    CameraClear clear = CameraClear::Skybox;
    Color background;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;
    std::vector<DrawBatch> opaqueBatches;
    std::vector<DrawBatch> blendedBatches;
    std::vector<LightData> directional; ///< at most 4
    std::vector<LightData> local;       ///< at most 8, nearest the camera
};

struct FramePlan {
    std::vector<CameraPass> passes;
    EnvironmentData environment;
};

/// The six planes of a view-projection matrix; a box outside any of them is not drawn.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool intersects(const Bounds& box) const;

private:
    Vec4 m_planes[6];
};

} // namespace engine
