/*
 * Enters the weapon module's component types in the engine's registry, pairing each C++ class with
 * a text name. The one function here makes nothing but registry calls: it creates no component and
 * keeps no state of its own. Every name is spelled exactly like its class, capitals and odd
 * spellings included.
 */
#include "game/weapon/WeaponComponents.h"

#include "engine/scene/Registry.h"
#include "game/weapon/AS_ActionCamera.h"
#include "game/weapon/AS_Bullet.h"
#include "game/weapon/AS_BulletHiter.h"
#include "game/weapon/ActionPresets.h"
#include "game/weapon/CNcontrol.h"
#include "game/weapon/CharacterMotor.h"
#include "game/weapon/DesktopControls.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/FPSInputController.h"
#include "game/weapon/Gun.h"
#include "game/weapon/GunHanddle.h"
#include "game/weapon/Hit_Normal.h"
#include "game/weapon/OpenZoomValue.h"
#include "game/weapon/RifleMuzzle.h"
#include "game/weapon/ScopeReadouts.h"
#include "game/weapon/SmokePuff.h"
#include "game/weapon/SoldierHitZone.h"
#include "game/weapon/TouchControls.h"
#include "game/weapon/WeaponZoom.h"
#include "game/weapon/ZoomClose.h"
#include "game/weapon/crossHair.h"

namespace game::weapon {

// The header only forward-declares Registry, so the full definition included above is what lets
// these calls compile.
void registerComponents(engine::Registry& registry) {
    // The look controller and mover; the rifle and its holder; the input controller, the
    // on-screen control handlers and their desktop keys; the scope display.
    registry.add<CharacterMotor>("CharacterMotor");
    registry.add<FPSController>("FPSController");
    registry.add<Gun>("Gun");
    // The text is independent of the C++ identifier: renaming the class would leave the string as
    // it is, and whatever looks the type up by text depends on that string.
    registry.add<GunHanddle>("GunHanddle");
    registry.add<FPSInputController>("FPSInputController");
    registry.add<CNcontrol>("CNcontrol");
    registry.add<ZoomClose>("ZoomClose");
    registry.add<OpenZoomValue>("OpenZoomValue");
    registry.add<WeaponZoom>("WeaponZoom");
    registry.add<crossHair>("crossHair");
    registry.add<DesktopControls>("DesktopControls");
    registry.add<TouchControls>("TouchControls");
    registry.add<ScopeReadouts>("ScopeReadouts");
    registry.add<RifleMuzzle>("RifleMuzzle");
    registry.add<SmokePuff>("SmokePuff");
    // The bullet and the hit zones it reads; the bullet-time camera and its styles.
    registry.add<AS_Bullet>("AS_Bullet");
    registry.add<AS_BulletHiter>("AS_BulletHiter");
    // SoldierHitZone itself is not registered, although checkSoldierZones in WeaponSceneRules.cpp
    // asks the scene for components by that type.
    registry.add<Hit_Body>("Hit_Body");
    registry.add<Hit_Head>("Hit_Head");
    registry.add<Hit_Normal>("Hit_Normal");
    registry.add<AS_ActionCamera>("AS_ActionCamera");
    registry.add<AP_BulletFollowPreset>("AP_BulletFollowPreset");
    registry.add<AP_FastHit>("AP_FastHit");
    registry.add<AP_HitSlowPreset>("AP_HitSlowPreset");
    registry.add<AP_SlowHitPreset>("AP_SlowHitPreset");
    registry.add<AP_Slowmotion>("AP_Slowmotion");
}

} // namespace game::weapon
