/*
 * Gives UI graphics their shared base: a layout component added when missing, a tinted colour and
 * the four screen corners to draw on. screenQuad turns the layout's corners into draw-list pixels,
 * and subQuad cuts a smaller rectangle out of such a quad.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine::ui {

Graphic::Graphic() { detail::uiComponentMade(); }

void Graphic::onCreate() {
    if (!object().getComponent<RectTransform>()) object().addComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return m_rect.get(object()); }

Color Graphic::drawColor() const {
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a};
}

bool Graphic::screenQuad(const DrawContext& context, std::array<Vec2, 4>& out) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    const auto c = rt->worldCorners3(); // lower left, upper left, upper right, lower right; y up
    const float h = context.screen.y;
    const std::size_t order[4] = {1, 2, 3, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        Vec3 p = c[order[i]];
        if (context.camera) {
            p = context.camera->worldToScreenPoint(p, context.screen);
            // Written as a negated comparison so that a NaN depth is rejected too.
            if (!(p.z >= context.camera->nearClipPlane) || !std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        }
        // Flips y: on a screen 600 high, a corner 550 above the bottom lands 50 below the top.
        out[i] = {p.x, h - p.y};
    }
    return true;
}

void subQuad(const std::array<Vec2, 4>& q, Vec2 size, float x, float y, float w, float h, Vec2 out[4]) {
    // A zero-sized element has no edges to follow; its content then runs along the screen axes.
    const Vec2 ex = size.x != 0 ? (q[1] - q[0]) / size.x : Vec2{1, 0};
    const Vec2 ey = size.y != 0 ? (q[3] - q[0]) / size.y : Vec2{0, 1};
    // ex and ey are screen pixels per unit of size: an upright quad 200 pixels wide with size.x
    // 100 gives ex (2, 0), so x = 10 starts 20 pixels in.
    const Vec2 origin = q[0] + ex * x + ey * y;
    out[0] = origin;
    out[1] = origin + ex * w;
    out[2] = origin + ex * w + ey * h;
    out[3] = origin + ey * h;
}

} // namespace engine::ui
