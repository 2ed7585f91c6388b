#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/ComponentCache.h"

#include <array>
#include <cstdint>

namespace engine::ui {

class Canvas;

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
///
/// The layout is worked out again only when something it depends on changed: the element's own
/// fields (however they were written), its transform's position, which parent element it has and
/// that parent's rectangle, whether it is a root canvas, and for a root canvas the screen, the
/// scale settings and the transform's pose. Reading an unchanged layout costs a handful of
/// comparisons per level of the tree.
class RectTransform : public Component {
public:
    static void describe(TypeBuilder<RectTransform>& type);

    RectTransform();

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

    /// A stretch of UI-system work (drawing, hit tests) during which only the UI system and these
    /// setters touch layouts: an element checked once in it is not checked again. Code that may
    /// run anything (control events, game callbacks) must not run inside one. Nests; main
    /// thread only.
    class TrustedPass {
    public:
        TrustedPass();
        ~TrustedPass();
        TrustedPass(const TrustedPass&) = delete;
        TrustedPass& operator=(const TrustedPass&) = delete;

    private:
        std::uint64_t m_outer;
    };

private:
    enum class Mode : std::uint8_t { Element, ScreenCanvas, WorldCanvas };

    Vec2 anchorReference(const UiRect& parent) const;
    void sanitise();
    void writeLocal(Vec2 local);
    /// True when layout() would change nothing (the parent is brought up to date on the way).
    bool upToDate();
    void layout();
    /// Remembers what the layout just done depended on.
    void remember(Mode mode, const Canvas* canvas, const RectTransform* parent, const UiRect& parentRect);
    /// After a setter changed a field: this element and, through it, its children lay out again.
    void changed();
    Canvas* ownCanvas();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_anchoredPosition{0, 0};
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_pivot{0.5f, 0.5f};

    bool m_synced = false;
    Vec2 m_written;          // the local position the layout last gave the transform
    UiRect m_rect;
    std::uint8_t m_reported = 0; // fields whose bad values were logged, one bit each

    // What the last layout depended on.
    bool m_remembered = false;
    Mode m_mode = Mode::Element;
    std::array<Vec2, 5> m_fieldsSeen;      // the five fields as the layout left them
    HandleId m_parentSeen;                 // the parent element, if any
    UiRect m_parentRectSeen;
    std::uint64_t m_poseSeen = 0;          // root canvases: the transform's pose
    Vec2 m_screenSeen;                     // root canvases: the screen and the scale settings
    int m_scaleModeSeen = 0;
    float m_scaleFactorSeen = 0;
    Vec2 m_referenceSeen;
    float m_matchSeen = 0;
    std::uint64_t m_checkedIn = 0;         // the trusted pass this layout was last checked in

    // The last world corners and what they were worked out from.
    bool m_cornersKnown = false;
    std::uint64_t m_cornersPose = 0;
    UiRect m_cornersRect;
    std::array<Vec3, 4> m_corners;

    detail::CachedComponent<Canvas> m_canvas;
    mutable const SceneObject* m_parentObject = nullptr;
    mutable detail::CachedComponent<RectTransform> m_parentRect;
};

} // namespace engine::ui
