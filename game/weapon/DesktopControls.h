#pragma once

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Lookup.h"
#include "engine/ui/Slider.h"
#include "game/core/KeyBindings.h"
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

    /// An action (on the key the player gave it) and a pad's button, and the on-screen handler
    /// they hold.
    struct HeldControl {
        core::Action action;
        engine::Key pad;
        void (CNcontrol::*handler)(bool);
        const char* name;
    };
    static constexpr std::array<HeldControl, 5> kHeldControls{{
        {core::Action::Fire, engine::Key::PadRightTrigger, &CNcontrol::fire_Button, "fire"},
        {core::Action::Scope, engine::Key::PadLeftTrigger, &CNcontrol::open_zoom_Button, "scope"},
        {core::Action::Reload, engine::Key::PadX, &CNcontrol::reload_Button, "reload"},
        {core::Action::Run, engine::Key::PadLeftStick, &CNcontrol::run_Button, "run"},
        {core::Action::HoldBreath, engine::Key::PadB, &CNcontrol::focus_Button, "hold breath"},
    }};
    /// The pad's bumpers zoom in and out as the zoom keys.
    static constexpr engine::Key kPadZoomIn = engine::Key::PadRightShoulder;
    static constexpr engine::Key kPadZoomOut = engine::Key::PadLeftShoulder;
    /// Sound on and off, as the sound button.
    static constexpr engine::Key kSound = engine::Key::M;

    void onFrame() override;
    void onDisable() override;

private:
    void pressHeld(CNcontrol& handlers, const engine::Input& input, bool takePresses);
    void releaseAll();
    mission::GameScript* controller();
    static bool playing(const mission::GameScript* game);
    bool wentDown(const engine::Input& input, const HeldControl& c) const;
    bool wentUp(const engine::Input& input, const HeldControl& c) const;

    /// Held controls pressed and not released yet, one bit per entry of kHeldControls.
    std::uint32_t m_held = 0;
    /// Pressed and released within one frame: released in the next frame.
    std::uint32_t m_releaseNext = 0;
    bool m_wasPlaying = false;
    core::KeyBindings m_keys = core::defaultKeyBindings();
    std::uint64_t m_keysRevision = ~std::uint64_t{0};
    engine::NamedObject m_game{core::kGameObject};
};

} // namespace game::weapon
