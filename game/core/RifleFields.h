#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

#include <memory>

namespace game::core {

/// The rifle's values that the mission set-up, the weapon holder, the scope display and the
/// in-game panels read and write. The rifle component derives from it, so those parts reach the
/// rifle without depending on the weapon module. Defaults are the rifle's own.
class RifleFields : public engine::Component {
public:
    /// Seconds between two shots at the least.
    float FireRate = 0.2f;
    /// Seconds after a shot before the rifle is ready again.
    float CooldownTime = 0.8f;
    /// Look sensitivity multiplier while not scoped.
    float MouseSensitive = 1.0f;
    /// Cartridges in the magazine; the mission set-up refills at 9 or fewer.
    int Clip = 30;
    /// Cartridges fired before the bolt must be worked (the HUD read-out).
    int AmmoIn = 1;
    /// The scope is raised.
    bool Zooming = false;
    /// The crosshair drawn while not scoped, and the two pictures swapped into it.
    std::shared_ptr<engine::Texture> CrosshairImg;
    std::shared_ptr<engine::Texture> CrosshairImg2;
    std::shared_ptr<engine::Texture> CrosshairZoom;
};

} // namespace game::core
