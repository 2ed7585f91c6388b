#pragma once

#include "engine/core/Vec.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <array>

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

/// Where a graphic draws this frame.
struct DrawContext {
    DrawList2D& list;
    Vec2 screen; // pixels
    /// The camera of the graphic's world-space canvas; null under an overlay canvas.
    const Camera* camera = nullptr;
};

/// Something the UI draws in its element's rectangle: an image, a raw image or a label. It
/// takes pointer hits over its rectangle while `raycastTarget` is set, even when fully
/// transparent. The colour is multiplied by the tint a button or slider gives it.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    /// Lists the base fields first; derived classes call it from their describe.
    template <class T>
    static void describeGraphic(TypeBuilder<T>& type) {
        type.field("color", static_cast<Color T::*>(&Graphic::color))
            .field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }

    void onCreate() override;

    RectTransform* rectTransform() const;
    /// The colour drawn: `color` times the tint.
    Color drawColor() const;
    void setTint(Color tint) { m_tint = tint; }
    Color tint() const { return m_tint; }

    /// Called by the UI system before any quad of the frame is added (rasterise text here).
    virtual void prepare(const DrawContext&) {}
    virtual void draw(const DrawContext& context) = 0;

    /// The element's corners in draw-list space (pixels, origin top left): top left, top
    /// right, bottom right, bottom left; projected through the context's camera under a
    /// world-space canvas. False (nothing to draw) when a corner lies behind the near plane.
    bool screenQuad(const DrawContext& context, std::array<Vec2, 4>& out) const;

private:
    Color m_tint = Color::white();
};

/// Corners of a rectangle inside a quad, for drawing part of an element: `x`, `y`, `w`, `h`
/// are pixels of the quad's own frame (from its top-left corner, along its edges).
void subQuad(const std::array<Vec2, 4>& quad, Vec2 quadSize, float x, float y, float w, float h, Vec2 out[4]);

} // namespace engine::ui
