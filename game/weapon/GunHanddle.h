#pragma once

#include "engine/core/Vec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace game::weapon {

class Gun;

/// Owns the player's rifles, keeps exactly one in hand and forwards every weapon request to it.
class GunHanddle : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GunHanddle>& type);

    /// The main camera, handed to every rifle.
    engine::Ref<engine::Camera> FPScamera;
    /// The rifles in switching order; filled from the player rig when empty.
    std::vector<engine::Ref<Gun>> Guns;
    int GunIndex = 0;
    engine::Ref<Gun> CurrentGun;

    void Shoot();
    void Zoom();
    void ZoomToggle();
    void Reload();
    void ZoomAdjust(int delta);
    void OffsetAdjust(engine::Vec2 delta);
    void HoldBreath(float noiseMult);
    void SwitchGun(int index);
    /// The next rifle, wrapping to the first.
    void SwitchGun();
    void Hide(engine::SceneObject* object, bool show);

    void onFirstUpdate() override;
};

} // namespace game::weapon
