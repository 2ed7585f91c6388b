#pragma once

#include "engine/core/Vec.h"
#include "engine/render/Mat4.h"
#include "engine/scene/Component.h"

namespace engine {

/// What a camera does to the picture before it draws.
enum class CameraClear {
    Skybox = 1,     ///< clear depth, draw the sky behind everything
    SolidColor = 2, ///< clear to `backgroundColor`
    DepthOnly = 3,  ///< keep the picture of earlier cameras, clear depth (a rifle view over the world)
    Nothing = 4,    ///< keep colour and depth
};

/// A ray in world space; `direction` has unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

/// Draws the scene from its object's position, looking along the object's forward (+Z) axis.
/// Every enabled camera on an active object draws each frame, lowest `depth` first, so a
/// camera with a greater depth and DepthOnly clearing draws over the others. Screen points are
/// in pixels with the origin at the bottom-left corner of the screen.
class Camera : public Component {
public:
    /// Vertical field of view in degrees (clamped to 0.01..179 when drawing).
    float fieldOfView = 60.0f;
    /// Near and far clipping planes in metres in front of the camera.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Drawing order among cameras; greater draws later (on top).
    float depth = 0.0f;
    /// Bit n set: objects on layer n are drawn. All layers by default.
    int cullingMask = -1;
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Part of the screen drawn into, as fractions of the screen: x, y (from bottom-left),
    /// width, height.
    Vec4 rect{0, 0, 1, 1};

    static void describe(TypeBuilder<Camera>& type);
    void onEnable() override;
    void onDisable() override;

    /// The current screen size in pixels, from the renderer (1280 x 720 when there is none).
    Vec2 screenSize() const;
    /// The camera's viewport in pixels: x, y from bottom-left, width, height.
    Vec4 pixelRect(Vec2 screen) const;
    float aspect(Vec2 screen) const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspectRatio) const;

    /// A world point as a screen point: x, y in pixels from the bottom-left corner; z is its
    /// distance in metres in front of the camera (negative behind it).
    Vec3 worldToScreenPoint(Vec3 world) const { return worldToScreenPoint(world, screenSize()); }
    Vec3 worldToScreenPoint(Vec3 world, Vec2 screen) const;
    /// The world point at screen pixel (x, y) lying `z` metres in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screenPoint) const { return screenToWorldPoint(screenPoint, screenSize()); }
    Vec3 screenToWorldPoint(Vec3 screenPoint, Vec2 screen) const;
    /// The ray from the camera through screen pixel (x, y), starting on the near plane.
    Ray screenPointToRay(Vec2 point) const { return screenPointToRay(point, screenSize()); }
    Ray screenPointToRay(Vec2 point, Vec2 screen) const;

    /// Position in the renderer's ordering among cameras of equal depth.
    std::uint64_t serial() const { return m_serial; }

private:
    std::uint64_t m_serial = 0;
};

} // namespace engine
