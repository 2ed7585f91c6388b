/*
 * Registers cameras with the renderer and converts between world space, camera space and screen
 * pixels. Both directions of conversion, and the ray built on them, share the viewport from
 * pixelRect and the field of view from drawableFov, so a change to either must reach them all, or
 * picked points stop matching the picture. Stored fields are never corrected; unusable values are
 * replaced each time they are read.
 */
#include "engine/render/Camera.h"

#include "engine/core/MathUtil.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Counting starts at 1, which leaves 0 to mean that a camera has no serial yet.
std::uint64_t nextSerial() {
    static std::uint64_t counter = 0;
    return ++counter;
}
float drawableFov(float fov) { return std::isfinite(fov) ? clamp(fov, 0.01f, 179.0f) : 60.0f; }
} // namespace

void Camera::describe(TypeBuilder<Camera>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("rect", &Camera::rect);
}

void Camera::onEnable() {
    // The serial is kept when the camera is disabled and enabled again, so its place among cameras
    // of equal depth does not change.
    if (m_serial == 0) m_serial = nextSerial();
    if (auto* renderer = runtime().system<RenderSystem>()) renderer->add(*this);
}

void Camera::onDisable() {
    if (auto* renderer = runtime().system<RenderSystem>()) renderer->remove(*this);
}

Vec2 Camera::screenSize() const {
    if (const auto* renderer = runtime().system<RenderSystem>())
        return {static_cast<float>(renderer->width()), static_cast<float>(renderer->height())};
    return {1280.0f, 720.0f};
}

Vec4 Camera::pixelRect(Vec2 screen) const {
    const float x = clamp01(rect.x), y = clamp01(rect.y);
    // Size is cut to what is left beyond the corner: x 0.75 with width 0.5 gives width 0.25, or
    // pixels 960 to 1280 on a 1280-wide screen.
    const float w = clamp(rect.z, 0.0f, 1.0f - x), h = clamp(rect.w, 0.0f, 1.0f - y);
    return {x * screen.x, y * screen.y, w * screen.x, h * screen.y};
}

float Camera::aspect(Vec2 screen) const {
    const Vec4 r = pixelRect(screen);
    return r.z > 0 && r.w > 0 ? r.z / r.w : 1.0f;
}

Mat4 Camera::viewMatrix() const { return Mat4::view(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    const float n = std::isfinite(nearClipPlane) && nearClipPlane > 1e-4f ? nearClipPlane : 0.01f;
    // The far plane must lie beyond the near one or the projection divides by zero; near 0.3 with
    // far 0.3 draws to 300.
    const float f = std::isfinite(farClipPlane) && farClipPlane > n * 1.001f ? farClipPlane : n * 1000.0f;
    return Mat4::perspective(drawableFov(fieldOfView), aspectRatio, n, f);
}

Vec3 Camera::worldToScreenPoint(Vec3 world, Vec2 screen) const {
    const Vec4 r = pixelRect(screen);
    const Vec3 local = transform().rotation().inverse() * (world - transform().position());
    const float t = std::tan(drawableFov(fieldOfView) * kDegToRad * 0.5f);
    const float a = aspect(screen);
    // Divide by the distance along the view axis; a point on the camera plane has no
    // screen position, so it is pushed far off screen rather than dividing by zero.
    const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    // With 60 degrees t is 0.577, so a point 1 up and 2 ahead has ndcY 0.866 and lands at y 672 of
    // 720.
    const float ndcX = local.x / (z * t * a), ndcY = local.y / (z * t);
    return {r.x + (ndcX * 0.5f + 0.5f) * r.z, r.y + (ndcY * 0.5f + 0.5f) * r.w, local.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 p, Vec2 screen) const {
    const Vec4 r = pixelRect(screen);
    const float t = std::tan(drawableFov(fieldOfView) * kDegToRad * 0.5f);
    const float ndcX = r.z > 0 ? (p.x - r.x) / r.z * 2 - 1 : 0;
    const float ndcY = r.w > 0 ? (p.y - r.y) / r.w * 2 - 1 : 0;
    const Vec3 local{ndcX * t * aspect(screen) * p.z, ndcY * t * p.z, p.z};
    return transform().position() + transform().rotation() * local;
}

Ray Camera::screenPointToRay(Vec2 point, Vec2 screen) const {
    const float n = std::isfinite(nearClipPlane) && nearClipPlane > 1e-4f ? nearClipPlane : 0.01f;
    // Two depths under the same pixel give the direction; the near distance follows the same rule
    // as projectionMatrix, so the ray starts on the plane that is drawn.
    const Vec3 nearPoint = screenToWorldPoint({point.x, point.y, n}, screen);
    const Vec3 farPoint = screenToWorldPoint({point.x, point.y, n + 1.0f}, screen);
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

} // namespace engine
