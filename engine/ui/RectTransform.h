#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <array>
#include <cstdint>

namespace engine::ui {

/// A rectangle in canvas units: x, y of its lower-left corner relative to the pivot, y up.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

/// The layout of a UI element inside its parent element's rectangle. Anchors are fractions
/// of the parent rectangle (0,0 lower left, 1,1 upper right); the element's corners sit at
/// their anchors plus the offsets, in canvas units (pixels of the reference layout). Equal
/// anchors pin a point; different ones stretch with the parent. The pivot (fractions of the
/// element) is the point the scene transform's local position, rotation and scale act on,
/// so moving the transform moves the element and a parent change that keeps the world pose
/// keeps it on screen. World space is the screen in pixels, origin at the lower-left corner,
/// y up (under a world-space canvas it is the level, in metres). Main thread only.
///
/// Bad values never spread: a NaN or infinite anchor, pivot, position or size reads as 0 (a
/// pivot as 0.5) with one log line per element and field. A negative size is kept (the rect
/// is inside out and draws nothing).
class RectTransform : public Component {
public:
    static void describe(TypeBuilder<RectTransform>& type);

    Vec2 anchorMin() { sync(); return m_anchorMin; }
    Vec2 anchorMax() { sync(); return m_anchorMax; }
    Vec2 pivot() { sync(); return m_pivot; }
    /// The pivot's offset from the anchor reference point, in the parent's units.
    Vec2 anchoredPosition() { sync(); return m_anchoredPosition; }
    /// The size beyond what the anchors span: the full size for point anchors.
    Vec2 sizeDelta() { sync(); return m_sizeDelta; }
    /// The lower-left corner's offset from the lower-left anchor.
    Vec2 offsetMin();
    /// The upper-right corner's offset from the upper-right anchor.
    Vec2 offsetMax();

    /// Setting anchors or the pivot keeps anchoredPosition and sizeDelta (the rect moves).
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    /// Setting one corner's offset keeps the other corner in place.
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    /// The rectangle in its own units, relative to the pivot.
    UiRect rect();
    /// Corners in screen pixels (origin lower left, y up): lower left, upper left, upper
    /// right, lower right. Under a world-space canvas: the x and y of worldCorners3.
    std::array<Vec2, 4> worldCorners();
    /// The same corners as world points: screen pixels at z 0 under an overlay canvas,
    /// metres in the level under a world-space canvas.
    std::array<Vec3, 4> worldCorners3();
    /// True when the screen point (pixels, origin lower left) is inside the rectangle.
    bool containsScreenPoint(Vec2 point);
    /// The screen point (pixels, origin lower left) in this rectangle's own units.
    Vec2 screenToLocal(Vec2 point);

    /// The parent element's layout, or null under a canvas root or outside any canvas.
    RectTransform* parentRect() const;

    /// Brings the layout up to date with the parent, the canvas and the scene transform.
    void sync();

private:
    void refreshCache();
    Vec2 anchorReference(const UiRect& parent) const;
    void sanitise();
    void writeLocal(Vec2 local);

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_anchoredPosition{0, 0};
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_pivot{0.5f, 0.5f};

    bool m_synced = false;
    Vec2 m_written;          // the local position the layout last gave the transform
    UiRect m_rect;
    std::uint8_t m_reported = 0; // fields whose bad values were logged, one bit each
};

} // namespace engine::ui
