#include "game/weapon/GunHanddle.h"

#include "engine/scene/SceneObject.h"
#include "game/weapon/FPSController.h"
#include "game/weapon/Gun.h"

namespace game::weapon {

void GunHanddle::describe(engine::TypeBuilder<GunHanddle>& type) {
    type.field("FPScamera", &GunHanddle::FPScamera)
        .field("Guns", &GunHanddle::Guns)
        .field("GunIndex", &GunHanddle::GunIndex)
        .field("CurrentGun", &GunHanddle::CurrentGun)
        .operation("Shoot", &GunHanddle::Shoot)
        .operation("Zoom", &GunHanddle::Zoom)
        .operation("ZoomToggle", &GunHanddle::ZoomToggle)
        .operation("Reload", &GunHanddle::Reload)
        .operation("ZoomAdjust", &GunHanddle::ZoomAdjust)
        .operation("HoldBreath", &GunHanddle::HoldBreath)
        // The keyboard and the switch button both step to the next rifle.
        .operation("SwitchGun", static_cast<void (GunHanddle::*)()>(&GunHanddle::SwitchGun));
}

void GunHanddle::onFirstUpdate() {
    if (Guns.empty())
        for (Gun* gun : object().getComponentsInChildren<Gun>()) Guns.emplace_back(gun);

    engine::Camera* camera = FPScamera.get();
    for (const engine::Ref<Gun>& ref : Guns) {
        Gun* gun = ref.get();
        if (!gun || !camera) continue;
        gun->NormalCamera = camera;
        gun->fovTemp = camera->fieldOfView;
    }
    SwitchGun(0);
}

void GunHanddle::Shoot() {
    if (Gun* gun = CurrentGun.get()) gun->Shoot();
}

void GunHanddle::Zoom() {
    if (Gun* gun = CurrentGun.get()) gun->Zoom();
}

void GunHanddle::ZoomToggle() {
    if (Gun* gun = CurrentGun.get()) gun->ZoomToggle();
}

void GunHanddle::Reload() {
    if (Gun* gun = CurrentGun.get()) gun->Reload();
}

void GunHanddle::ZoomAdjust(int delta) {
    if (Gun* gun = CurrentGun.get()) gun->ZoomDelta(delta);
}

void GunHanddle::OffsetAdjust(engine::Vec2 delta) {
    if (Gun* gun = CurrentGun.get()) gun->OffsetAdjust(delta);
}

void GunHanddle::HoldBreath(float noiseMult) {
    Gun* gun = CurrentGun.get();
    if (!gun) return;
    if (FPSController* look = gun->FPSmotor.get()) look->breathHolderValtarget = noiseMult;
}

void GunHanddle::SwitchGun(int index) {
    // While the bullet-time camera has the scene cameras switched off, the rifle in hand stays.
    if (const engine::Camera* camera = FPScamera.get(); camera && !camera->enabled()) return;

    for (const engine::Ref<Gun>& ref : Guns)
        if (Gun* gun = ref.get()) gun->SetActive(false);

    if (index < 0 || index >= static_cast<int>(Guns.size())) return;
    GunIndex = index;
    Gun* listed = Guns[static_cast<std::size_t>(index)].get();
    CurrentGun = listed ? listed->object().getComponent<Gun>() : nullptr;
    if (Gun* gun = CurrentGun.get()) gun->SetActive(true);
}

void GunHanddle::SwitchGun() {
    // Compared before adding, so an index left huge by scene data cannot overflow.
    const int count = static_cast<int>(Guns.size());
    SwitchGun(GunIndex >= 0 && GunIndex < count - 1 ? GunIndex + 1 : 0);
}

void GunHanddle::Hide(engine::SceneObject* object, bool show) {
    // Rifles show and hide themselves when they are switched; scenes still call this by name.
    (void)object;
    (void)show;
}

} // namespace game::weapon
