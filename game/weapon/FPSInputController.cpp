#include "game/weapon/FPSInputController.h"

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/core/InputAxes.h"
#include "game/weapon/CharacterMotor.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"
#include "game/weapon/GunHanddle.h"

#include <cmath>

namespace game::weapon {

namespace {

constexpr int kTargetFrameRate = 60;
/// Stick and mouse input reach the look at half strength.
constexpr float kLookScale = 0.5f;
/// Running speeds the walk up; the look controller eases it back to 1 every frame.
constexpr float kRunBoost = 1.7f;
/// No stick or mouse gives more than this per frame (the mouse adds its pixels unclamped); a
/// broken driver's value is bounded here so the look's sums stay finite.
constexpr float kAxisLimit = 1000.0f;
/// The pad's kick with a shot: both motors, briefly.
constexpr float kShotRumble = 0.7f;
constexpr float kShotRumbleSeconds = 0.12f;

float readAxis(const engine::Input* input, std::string_view name) {
    if (!input) return 0.0f;
    const float v = input->axis(name);
    return std::isfinite(v) ? engine::clamp(v, -kAxisLimit, kAxisLimit) : 0.0f;
}

} // namespace

void FPSInputController::describe(engine::TypeBuilder<FPSInputController>& type) {
    type.field("gunHanddle", &FPSInputController::gunHanddle)
        .field("FPSmotor", &FPSInputController::FPSmotor)
        .field("run", &FPSInputController::run)
        .field("reload", &FPSInputController::reload)
        .field("switch_gun", &FPSInputController::switch_gun)
        .field("zoom_in", &FPSInputController::zoom_in)
        .field("zoom_out", &FPSInputController::zoom_out)
        .field("open_zoom", &FPSInputController::open_zoom)
        .field("focus", &FPSInputController::focus)
        .field("fire", &FPSInputController::fire);
}

void FPSInputController::onCreate() {
    FPSmotor = object().getComponent<FPSController>();
    gunHanddle = object().getComponent<GunHanddle>();
}

void FPSInputController::onFirstUpdate() { applyComfort(); }

void FPSInputController::applyComfort() {
    m_comfortRevision = core::comfortRevision();
    if (runtime().hasSettings()) {
        m_comfort = core::readComfort(settings());
        m_keys = core::readKeyBindings(settings());
    }
    auto* screen = runtime().system<engine::platform::Screen>();
    if (!screen) return;
    switch (m_comfort.frameRate) {
        case core::FrameRate::Fixed60:
            screen->setTargetFrameRate(kTargetFrameRate);
            break;
        case core::FrameRate::Display:
        case core::FrameRate::Unlimited:
            screen->setTargetFrameRate(0);
            break;
    }
    screen->setVsync(m_comfort.frameRate != core::FrameRate::Unlimited);
}

engine::Vec2 FPSInputController::comfortScale() const {
    const GunHanddle* holder = gunHanddle.get();
    const Gun* gun = holder ? holder->CurrentGun.get() : nullptr;
    const float factor = gun && gun->Zooming ? m_comfort.scopeSensitivity : m_comfort.lookSensitivity;
    return {factor, m_comfort.invertLook ? -factor : factor};
}

void FPSInputController::onFrame() {
    const engine::Input* input = runtime().system<engine::Input>();
    if (m_comfortRevision != core::comfortRevision()) applyComfort();

    if (FPSController* look = FPSmotor.get()) {
        const engine::Vec2 scale = comfortScale();
        look->mouseDirection =
            engine::Vec2(readAxis(input, core::kAxisLookX) * scale.x, readAxis(input, core::kAxisLookY) * scale.y) *
            kLookScale;
        look->Move({readAxis(input, core::kAxisHorizontal), 0.0f, readAxis(input, core::kAxisVertical)});
        if (CharacterMotor* mover = look->motor.get()) {
            mover->inputJump = input && input->buttonHeld(core::kButtonJump);
            if (run) mover->boostMults = kRunBoost;
        }
        look->breathHolderValtarget = focus ? 0.0f : 1.0f;
    }

    GunHanddle* holder = gunHanddle.get();
    if (fire) {
        // One press is one shot: a shot the rifle refuses now is not kept for later.
        const Gun* gun = holder ? holder->CurrentGun.get() : nullptr;
        const float lastShot = gun ? gun->timefire : 0.0f;
        if (holder) holder->Shoot();
        fire = false;
        // A pad in the player's hands kicks with the shot.
        if (gun && gun->timefire != lastShot)
            if (auto* pads = runtime().system<engine::platform::Gamepads>()) pads->rumble(kShotRumble, kShotRumble, kShotRumbleSeconds);
    }
    if (open_zoom) {
        open_zoom = false;
        if (holder) holder->Zoom();
    }
    // Held reload asks every frame, so it starts the moment the rifle is ready.
    if (reload && holder) holder->Reload();
    if (input && holder && (input->keyWentDown(m_keys.key(core::Action::SwitchRifle)) || input->keyWentDown(engine::Key::PadY)))
        holder->SwitchGun();
}

} // namespace game::weapon
