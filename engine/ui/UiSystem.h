#pragma once

#include "engine/core/Vec.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Handle.h"
#include "engine/scene/System.h"
#include "engine/ui/Gui.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class Graphic;
class PointerInput;
class Selectable;

/// Runs the retained UI and the GUI pass. At the start of a frame it delivers pointer events
/// (presses, drags, releases, clicks) to the topmost control under each pointer. Every finger
/// works on its own: a control belongs to the one pointer that pressed it until that pointer
/// lifts or is cancelled, and other fingers landing on it meanwhile do nothing. In the
/// render hook it draws every active canvas into the draw list: world-space canvases first,
/// farthest from their camera first, then overlay root canvases in ascending sort order, each
/// tree in hierarchy order (later on top); the GUI pass then appends. Pointers reach only
/// overlay canvases. UI runs on real frames, never on game time: a time scale of 0.001 (the
/// end-of-mission freeze) or slow motion leaves presses, clicks, drags and drawing as they are.
/// The app sets the draw list (the renderer's overlay), the screen size and the pointer
/// source; without a draw list the system draws into one of its own, cleared every frame.
/// Main thread only.
class UiSystem final : public System {
public:
    static constexpr Vec2 kDefaultScreenSize{1280, 720};

    UiSystem();
    ~UiSystem() override;

    /// The runtime's UI system, or null.
    static UiSystem* find(Runtime& runtime);

    /// Pixels; sizes below 1 are taken as 1.
    void setScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return m_screen; }
    /// Where drawing goes; not owned. Null: the system's own list.
    void setTarget(DrawList2D* list) { m_target = list; }
    DrawList2D& drawList() { return m_target ? *m_target : m_own; }
    /// Not owned; null: no pointer events.
    void setPointerInput(PointerInput* input) { m_input = input; }
    Gui& gui() { return m_gui; }

    /// Graphics that take a hit at a screen point (pixels, origin top left), topmost first.
    std::vector<Graphic*> raycast(Runtime& runtime, Vec2 point);
    /// The control a pointer at this point would press, or null.
    Selectable* controlAt(Runtime& runtime, Vec2 point);

    /// A game controller moves a focus over the overlay's buttons: the D-pad or the left stick
    /// steps it to the nearest button that way that a press could reach (the first step picks
    /// the topmost one), and A presses the focused button. It shows highlighted, in a frame. On
    /// by default; a game turns it off while its own view takes the pad (playing a mission).
    void setPadNavigation(bool on);
    bool padNavigation() const { return m_padNavigation; }
    /// The button the pad's focus is on, or null.
    Selectable* focused() const;

    void beginFrame(Runtime& runtime) override;
    void render(Runtime& runtime) override;
    void endFrame(Runtime& runtime) override;
    void sceneEnding(Runtime& runtime, Scene& scene) override;

private:
    struct Capture {
        int pointer;
        Ref<Selectable> control;
    };
    /// Every live graphic and control of the active canvases, in draw order.
    void collect(Runtime& runtime);
    /// The topmost collected overlay graphic that takes a hit at a screen point (pixels, origin
    /// lower left), or null.
    Graphic* topHit(Vec2 point) const;
    /// The enabled control a press on this graphic goes to: the nearest one on its object or
    /// above it, or null.
    static Selectable* controlOf(Graphic* top);
    void deliver(Runtime& runtime);
    void navigate(Runtime& runtime);
    void setFocus(Selectable* control);
    void drawFocus();
    /// True while some pointer holds the control.
    bool captured(const Selectable* control) const;

    Vec2 m_screen = kDefaultScreenSize;
    DrawList2D* m_target = nullptr;
    DrawList2D m_own;
    PointerInput* m_input = nullptr;
    Gui m_gui;
    std::vector<Graphic*> m_graphics;            // world panels first, then the overlay
    std::vector<const Camera*> m_cameras;        // per graphic: its world panel's camera, or null
    std::size_t m_worldGraphics = 0;             // how many of m_graphics are on world panels
    std::vector<Selectable*> m_controls;         // overlay controls, the ones pointers reach
    std::vector<Selectable*> m_worldControls;
    std::vector<Canvas*> m_roots;                // scratch for collect
    std::vector<Capture> m_captures;
    Ref<Selectable> m_hovered;
    Ref<Selectable> m_focused;
    bool m_padNavigation = true;
    bool m_stickLatched = false; // the left stick stepped the focus and has not come back yet
};

} // namespace engine::ui
