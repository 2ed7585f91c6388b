#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace game::weapon {

class Gun;

/// The flash at the muzzle of the rifle in hand and the puff of smoke it leaves, each time the
/// rifle fires. It only watches the rifle's last-shot time, so it changes nothing of the shot.
/// One flash object sits at the muzzle of each rifle model; the one shown in the scene lights.
/// Its renderers are switched, never its object, so the scope hiding the models keeps working.
class RifleMuzzle : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RifleMuzzle>& type);

    /// The rifle whose shots flash; unset: the one on this object.
    engine::Ref<Gun> gun;
    std::vector<engine::Ref<engine::SceneObject>> flashes;
    /// A template left in the world at the muzzle per shot (carrying `SmokePuff`).
    engine::Ref<engine::SceneObject> smoke;
    /// Game seconds the flash shows.
    float flashSeconds = 0.05f;

    void onFirstUpdate() override;
    void onFrame() override;

private:
    void light(bool on);

    float m_lastShot = 0.0f;
    float m_flashLeft = 0.0f;
    int m_shots = 0;
};

} // namespace game::weapon
