#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::weapon {

class AS_ActionCamera;
class AS_Bullet;
class AS_BulletHiter;

/// One style of bullet time: turns a bullet's events into moves of the action camera and
/// changes of the clock. The base keeps the camera's detected and hit state; each style adds its
/// camera work and then calls the base. A style without an action camera in the scene ignores
/// every event.
class AS_ActionPreset : public engine::Component {
public:
    template <class T>
    static void describePreset(engine::TypeBuilder<T>& type);

    /// The scene's action camera, found at the first update (or set by the camera).
    engine::Ref<AS_ActionCamera> ActionCam;

    /// The bullet was fired.
    virtual void Shoot(engine::SceneObject& bullet);
    /// The launch look-ahead or the arc prediction found a target (may come more than once).
    virtual void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point);
    /// The per-step look-ahead found a target (at most once per bullet).
    virtual void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point);
    /// A per-step ray hit a hit zone, and the launch ray had hit nothing.
    virtual void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point);
    /// A hit stopped the bullet.
    virtual void OnBulletDestroy();

    void onFirstUpdate() override;

protected:
    /// The camera, or null when the scene has none (every event is then ignored).
    AS_ActionCamera* camera() const;
    /// "Slow s for t": the clock eases to `scale` for `seconds` of real time; `now` also sets it
    /// at once.
    void slow(float scale, float seconds, bool now = false);
    /// "Act for t": the action (re)starts and lasts `seconds` of real time; the view is taken.
    void act(float seconds);
};

template <class T>
void AS_ActionPreset::describePreset(engine::TypeBuilder<T>& type) {
    type.field("ActionCam", &AS_ActionPreset::ActionCam);
}

} // namespace game::weapon
