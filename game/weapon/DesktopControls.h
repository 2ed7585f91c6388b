#pragma once

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Lookup.h"
#include "engine/ui/Slider.h"
#include "game/core/SceneNames.h"
#include "game/weapon/CNcontrol.h"

#include <array>
#include <cstdint>

namespace engine {
class Input;
}

namespace game::mission {
class GameScript;
}

namespace game::weapon {

/// Mouse and keyboard on top of the on-screen controls: every key below presses and releases
/// the same handler its on-screen button does, and the wheel moves the same zoom slider, so
/// the rifle cannot tell a click from a touch. Looking (the mouse) and walking (WASD) come
/// through the input mapping's axes, Q (switch rifle) and Escape (pause) are read by the
/// input and mission controllers themselves; M presses the sound button's handler. While a
/// mission is being played in a window the pointer is locked for mouse look; pausing or ending
/// the mission frees it for the panels, and the mouse then neither turns the view nor presses
/// the rifle's handlers. A press and release that fall into one frame press at once and release
/// in the next frame, so the input controller sees the press.
class DesktopControls : public engine::Component {
public:
    static void describe(engine::TypeBuilder<DesktopControls>& type);

    /// The on-screen control handlers to press.
    engine::Ref<CNcontrol> controls;
    /// The scope's zoom slider (its value is the scoped field of view, degrees).
    engine::Ref<engine::ui::Slider> zoomSlider;
    /// Degrees per wheel step or zoom key press; the wheel away from the player zooms in.
    float zoomStep = 2.0f;
    /// Lock the cursor while playing.
    bool lockCursor = true;

    /// A key and the on-screen handler it holds.
    struct HeldControl {
        engine::Key key;
        void (CNcontrol::*handler)(bool);
        const char* action;
    };
    static constexpr std::array<HeldControl, 5> kHeldControls{{
        {engine::Key::MouseLeft, &CNcontrol::fire_Button, "fire"},
        {engine::Key::MouseRight, &CNcontrol::open_zoom_Button, "scope"},
        {engine::Key::R, &CNcontrol::reload_Button, "reload"},
        {engine::Key::LeftShift, &CNcontrol::run_Button, "run"},
        {engine::Key::F, &CNcontrol::focus_Button, "hold breath"},
    }};
    static constexpr engine::Key kZoomIn = engine::Key::E;
    static constexpr engine::Key kZoomOut = engine::Key::C;
    /// Sound on and off, as the sound button.
    static constexpr engine::Key kSound = engine::Key::M;

    void onFrame() override;
    void onDisable() override;

private:
    void pressHeld(CNcontrol& handlers, const engine::Input& input, bool takePresses);
    void releaseAll();
    mission::GameScript* controller();
    static bool playing(const mission::GameScript* game);

    /// Held controls pressed and not released yet, one bit per entry of kHeldControls.
    std::uint32_t m_held = 0;
    /// Pressed and released within one frame: released in the next frame.
    std::uint32_t m_releaseNext = 0;
    bool m_wasPlaying = false;
    engine::NamedObject m_game{core::kGameObject};
};

} // namespace game::weapon
