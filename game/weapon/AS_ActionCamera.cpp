#include "game/weapon/AS_ActionCamera.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/weapon/AS_ActionPreset.h"

namespace game::weapon {

float AS_ActionCamera::initialFixedTimeStep = 1.0f;
void AS_ActionCamera::describe(engine::TypeBuilder<AS_ActionCamera>& type) {
    type.field("ActionPresets", &AS_ActionCamera::ActionPresets)
        .field("PresetIndex", &AS_ActionCamera::PresetIndex)
        .field("RandomIndex", &AS_ActionCamera::RandomIndex);
}
AS_ActionPreset* AS_ActionCamera::GetPresets() {
    if (ActionPresets.empty()) return nullptr;
    const int count = static_cast<int>(ActionPresets.size());
    // Drawn even when the index decides, so the random sequence does not depend on the mission kind.
    int pick = random().range(0, count);
    if (!RandomIndex && PresetIndex >= 0 && PresetIndex < count) pick = PresetIndex;
    return ActionPresets[static_cast<std::size_t>(pick)].get();
}
void AS_ActionCamera::ActionBullet(float) {}
void AS_ActionCamera::setTarget() {}
void AS_ActionCamera::ClearTarget() {}
void AS_ActionCamera::CameraActive() {}
void AS_ActionCamera::CameraRestore() {}
void AS_ActionCamera::SetPosition(engine::Vec3, bool) {}
void AS_ActionCamera::SetPositionDistance(engine::Vec3, bool) {}
void AS_ActionCamera::SetFOV(float, bool) {}
void AS_ActionCamera::ResetFOV() {}
void AS_ActionCamera::SetLookAtPosition(engine::Vec3) {}
void AS_ActionCamera::Slowmotion(float, float) {}
void AS_ActionCamera::SlowmotionNow(float, float) {}
void AS_ActionCamera::SlowmotionOnce(float, float) {}
void AS_ActionCamera::TimeSet(float) {}
void AS_ActionCamera::TimeSetNow(float) {}
float AS_ActionCamera::now() const { return 0.0f; }
void AS_ActionCamera::onFirstUpdate() {}
void AS_ActionCamera::onFrame() {}
void AS_ActionCamera::onPhysicsStep() {}
void AS_ActionCamera::updateClock() {}
void AS_ActionCamera::updateCamera() {}
void AS_ActionCamera::collisionPass() {}

} // namespace game::weapon
