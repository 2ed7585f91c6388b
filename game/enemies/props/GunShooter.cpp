/*
 * Turns pointer presses and releases into a held state and sends "Shoot" on each frame it lasts,
 * which Launcher answers at its own pace.
 */
#include "game/enemies/props/GunShooter.h"

#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace game::enemies::props {

void GunShooter::describe(engine::TypeBuilder<GunShooter>& type) {
    type.field("Guns", &GunShooter::Guns)
        .field("Shooting", &GunShooter::Shooting)
        .field("CoolDown", &GunShooter::CoolDown);
}

void GunShooter::onFrame() {
    const engine::Input* input = runtime().system<engine::Input>();
    const bool pressed = input && input->pointerWentDown();
    // The release is handled before the press, so a press in the same frame has the last word.
    if (input && input->pointerWentUp()) Shooting = false;
    if (pressed)
        Shooting = true;
    else if (!Shooting)
        return;
    if (engine::SceneObject* gun = Guns.get()) gun->sendMessage("Shoot");
}

} // namespace game::enemies::props
