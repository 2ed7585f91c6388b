#pragma once

#include "engine/core/Vec.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/ComponentCache.h"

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

    Graphic();

    void onCreate() override;

    /// The object's layout, or null; remembered between calls.
    RectTransform* rectTransform() const;
    /// False for graphics that still draw on a rectangle of zero width or height (text may
    /// overflow it); every graphic needs one that is not inside out.
    virtual bool needsArea() const { return true; }
    /// The colour drawn: `color` times the tint.
    Color drawColor() const;
    void setTint(Color tint) { m_tint = tint; }
    Color tint() const { return m_tint; }

    /// Called by the UI system before any quad of the frame is added (rasterise text here).
    /// Both run inside the system's drawing pass, which checks each layout once: they must
    /// not move, resize, add or remove anything.
    virtual void prepare(const DrawContext&) {}
    virtual void draw(const DrawContext& context) = 0;

    /// The element's corners in draw-list space (pixels, origin top left): top left, top
    /// right, bottom right, bottom left; projected through the context's camera under a
    /// world-space canvas. False (nothing to draw) when a corner lies behind the near plane.
    bool screenQuad(const DrawContext& context, std::array<Vec2, 4>& out) const;

private:
    Color m_tint = Color::white();
    mutable detail::CachedComponent<RectTransform> m_rect;
};

/// Corners of a rectangle inside a quad, for drawing part of an element: `x`, `y`, `w`, `h`
/// are pixels of the quad's own frame (from its top-left corner, along its edges).
void subQuad(const std::array<Vec2, 4>& quad, Vec2 quadSize, float x, float y, float w, float h, Vec2 out[4]);

} // namespace engine::ui
