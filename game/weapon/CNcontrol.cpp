/*
 * Turns button and slider events from the screen into plain writes on the player's components.
 * Most buttons look up the player's input controller afresh at each call and set one flag on it;
 * what the flag leads to is decided elsewhere. The zoom slider and zoomQuit go past that
 * controller and write straight to the gun currently held. A missing player, controller or gun
 * makes a handler do nothing, so events may arrive before the player is set up.
 */
#include "game/weapon/CNcontrol.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SceneNames.h"
#include "game/weapon/FPSInputController.h"
#include "game/weapon/Gun.h"
#include "game/weapon/GunHanddle.h"

#include <cmath>

namespace game::weapon {

// Scene bindings resolve handlers by these quoted names, so a method can be renamed in C++ only if
// its string here stays the same.
void CNcontrol::describe(engine::TypeBuilder<CNcontrol>& type) {
    type.field("_player_fps", &CNcontrol::_player_fps)
        .field("zoomPanel", &CNcontrol::zoomPanel)
        .field("controlPanel", &CNcontrol::controlPanel)
        .field("fps_main_panel", &CNcontrol::fps_main_panel)
        .field("MainCameraObj", &CNcontrol::MainCameraObj)
        .field("zoomCount", &CNcontrol::zoomCount)
        .field("ssR", &CNcontrol::ssR)
        .operation("fire_Button", &CNcontrol::fire_Button)
        .operation("open_zoom_Button", &CNcontrol::open_zoom_Button)
        .operation("reload_Button", &CNcontrol::reload_Button)
        .operation("focus_Button", &CNcontrol::focus_Button)
        .operation("run_Button", &CNcontrol::run_Button)
        .operation("switch_gun_Button", &CNcontrol::switch_gun_Button)
        .operation("zoom_in_Button", &CNcontrol::zoom_in_Button)
        .operation("zoom_out_Button", &CNcontrol::zoom_out_Button)
        .operation("zoomCountChange", &CNcontrol::zoomCountChange)
        .operation("zoomQuit", &CNcontrol::zoomQuit)
        .operation("active", &CNcontrol::active)
        .operation("jumpButton", &CNcontrol::jumpButton);
}

namespace {

// Null when the reference is empty or the player has no input controller; callers must test the
// result.
FPSInputController* inputOf(const engine::Ref<engine::SceneObject>& player) {
    const engine::SceneObject* root = player.get();
    return root ? root->getComponent<FPSInputController>() : nullptr;
}

// The gun is looked up at each call because switching guns changes it; keeping the pointer would
// write to the old one.
Gun* currentRifleOf(const engine::SceneObject& player) {
    const GunHanddle* holder = player.getComponent<GunHanddle>();
    return holder ? holder->CurrentGun.get() : nullptr;
}

} // namespace

void CNcontrol::onFirstUpdate() { MainCameraObj = scene().findByName(core::kMainCamera); }

// Stores the button's level, not an event: the flag stays true until a release arrives.
// DesktopControls calls this same handler for keys and pads, so the last write wins.
void CNcontrol::fire_Button(bool isPress) {
    if (FPSInputController* in = inputOf(_player_fps)) in->fire = isPress;
}

void CNcontrol::open_zoom_Button(bool isPress) {
    if (FPSInputController* in = inputOf(_player_fps)) in->open_zoom = isPress;
}

void CNcontrol::reload_Button(bool isPress) {
    if (FPSInputController* in = inputOf(_player_fps)) in->reload = isPress;
}

void CNcontrol::focus_Button(bool isPress) {
    if (FPSInputController* in = inputOf(_player_fps)) in->focus = isPress;
}

// Press and release are both dropped while the player is inactive in the scene, unlike the other
// flags here.
void CNcontrol::run_Button(bool isPress) {
    const engine::SceneObject* player = _player_fps.get();
    if (!player || !player->activeInScene()) return;
    if (FPSInputController* in = inputOf(_player_fps)) in->run = isPress;
}

void CNcontrol::switch_gun_Button(bool isPress) {
    if (FPSInputController* in = inputOf(_player_fps)) in->switch_gun = isPress;
}

// The mouse wheel does not come through here; it moves the slider and so ends in zoomCountChange.
void CNcontrol::zoom_in_Button(bool isPress) {
    if (FPSInputController* in = inputOf(_player_fps)) in->zoom_in = isPress;
}

void CNcontrol::zoom_out_Button(bool isPress) {
    if (FPSInputController* in = inputOf(_player_fps)) in->zoom_out = isPress;
}

void CNcontrol::zoomCountChange(float value) {
    if (!std::isfinite(value)) {
        // The value becomes the camera's field of view; a broken binding must not reach it.
        engine::log::warning(engine::cat(location(), ": zoomCountChange ignored value ", value));
        return;
    }
    const engine::SceneObject* player = _player_fps.get();
    if (!player) return;
    zoomCount = value;
    // With a player but no gun, zoomCount still keeps the value. Finite values pass on unclamped:
    // a slider at 25 gives a field of view of 25.
    if (Gun* rifle = currentRifleOf(*player)) rifle->ZoomFOVValue = zoomCount;
}

// Writes the gun's state directly: true sets Zooming and false clears it, with no request flag in
// between.
void CNcontrol::zoomQuit(bool press) {
    const engine::SceneObject* player = _player_fps.get();
    if (!player || !player->activeInScene()) return;
    if (Gun* rifle = currentRifleOf(*player)) rifle->Zooming = press;
}

void CNcontrol::active(bool test) {
    // Bound to a HUD toggle that no longer changes anything; kept so old scenes still resolve it.
    (void)test;
}

void CNcontrol::jumpButton(bool press) {
    // Jumping comes from the stick package's "Jump" button, read by the input controller.
    (void)press;
}

} // namespace game::weapon
