#include "game/weapon/WeaponComponents.h"

#include "engine/scene/Registry.h"
#include "game/weapon/CharacterMotor.h"
#include "game/weapon/CNcontrol.h"
#include "game/weapon/crossHair.h"
#include "game/weapon/DesktopControls.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/FPSInputController.h"
#include "game/weapon/Gun.h"
#include "game/weapon/GunHanddle.h"
#include "game/weapon/OpenZoomValue.h"
#include "game/weapon/WeaponZoom.h"
#include "game/weapon/ZoomClose.h"

namespace game::weapon {

void registerComponents(engine::Registry& registry) {
    // The look controller and mover; the rifle and its holder; the input controller, the
    // on-screen control handlers and their desktop keys; the scope display.
    registry.add<CharacterMotor>("CharacterMotor");
    registry.add<FPSController>("FPSController");
    registry.add<Gun>("Gun");
    registry.add<GunHanddle>("GunHanddle");
    registry.add<FPSInputController>("FPSInputController");
    registry.add<CNcontrol>("CNcontrol");
    registry.add<ZoomClose>("ZoomClose");
    registry.add<OpenZoomValue>("OpenZoomValue");
    registry.add<WeaponZoom>("WeaponZoom");
    registry.add<crossHair>("crossHair");
    registry.add<DesktopControls>("DesktopControls");
}

} // namespace game::weapon
