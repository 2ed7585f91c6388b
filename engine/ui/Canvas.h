#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace engine::ui {

class RectTransform;

enum class CanvasScaleMode {
    ConstantPixelSize,   // one canvas unit is `scaleFactor` pixels
    ScaleWithScreenSize, // the reference resolution is scaled to the screen
};

/// The root of a screen-space UI tree drawn over the 3D frame. Its rectangle covers the
/// screen; with ScaleWithScreenSize one canvas unit is
///   2 ^ lerp(log2(screen w / reference w), log2(screen h / reference h), matchWidthOrHeight)
/// pixels, so 0 matches the width, 1 the height. Root canvases draw (and take pointer hits)
/// in ascending sortOrder, equal orders in scene order; a canvas under another canvas is
/// drawn as part of its parent's tree. The object needs a RectTransform, added if missing.
class Canvas : public Component {
public:
    static void describe(TypeBuilder<Canvas>& type);

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// Pixels per canvas unit under ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// Pixels of the layout the screens were designed for.
    Vec2 referenceResolution{800, 600};
    /// 0 scales with the screen width, 1 with its height, between blends them.
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;

    void onCreate() override;

    /// Pixels per canvas unit for a screen of this size (1 for unusable settings).
    float scaleFor(Vec2 screen) const;
    /// The scale for the UI system's current screen.
    float currentScale() const;
    /// True when no ancestor carries a canvas.
    bool isRoot() const;
    Canvas* rootCanvas();
    /// The screen size in pixels the UI system was told (a default before it is told).
    Vec2 screenSize() const;
};

} // namespace engine::ui
