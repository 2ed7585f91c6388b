#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <vector>

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

enum class CanvasRenderMode {
    ScreenSpaceOverlay, // covers the screen, drawn over the 3D frame
    WorldSpace,         // a flat panel placed in the level by its transform (metres)
};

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
///
/// A world-space root canvas is a panel in the level (captions over pickups, floating kill
/// notices): its RectTransform keeps the size it is given, in canvas units, and its transform
/// places, turns and scales it in metres (a scale of 0.01 makes 100 units one metre). It is
/// seen through `worldCamera`, or when that is empty or switched off, through the enabled
/// camera with the lowest depth (the one that draws the world). World-space canvases draw
/// before the overlay canvases, farthest first, over the 3D frame without depth testing; an
/// element reaching behind the camera's near plane is not drawn. They take no pointer hits.
class Canvas : public Component {
public:
    static void describe(TypeBuilder<Canvas>& type);

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    /// The camera a world-space canvas is seen through (see above).
    Ref<Camera> worldCamera;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// Pixels per canvas unit under ConstantPixelSize.
    float scaleFactor = 1.0f;
    /// Pixels of the layout the screens were designed for.
    Vec2 referenceResolution{800, 600};
    /// 0 scales with the screen width, 1 with its height, between blends them.
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;

    Canvas();
    ~Canvas() override;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    /// Every canvas that is enabled on an object active in a scene, of every runtime, in no
    /// useful order (the UI system sorts the ones it draws). Main thread only.
    static const std::vector<Canvas*>& enabledCanvases();

    /// Pixels per canvas unit for a screen of this size (1 for unusable settings).
    float scaleFor(Vec2 screen) const;
    /// The scale for the UI system's current screen.
    float currentScale() const;
    /// True when no ancestor carries a canvas.
    bool isRoot() const;
    Canvas* rootCanvas();
    /// The screen size in pixels the UI system was told (a default before it is told).
    Vec2 screenSize() const;
    /// True for a world-space root canvas (a nested canvas follows its root).
    bool isWorldSpace() const;
    /// The camera a world-space canvas is drawn through now, or null when none is enabled.
    Camera* viewCamera() const;
    /// The camera world-space canvases without their own camera are seen through: the
    /// enabled camera with the lowest depth, or null.
    static Camera* worldViewCamera(Scene& scene);

private:
    void unlist();

    bool m_listed = false;
};

} // namespace engine::ui
