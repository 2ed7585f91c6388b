#pragma once

#include "game/weapon/AS_ActionPreset.h"

namespace game::weapon {

/// Styles that place the camera beside the bullet: `ZoomMulti` scales that distance, metres.
class ZoomedPreset : public AS_ActionPreset {
public:
    float ZoomMulti = 1.0f;

protected:
    template <class T>
    static void describeZoomed(engine::TypeBuilder<T>& type) {
        describePreset(type);
        type.field("ZoomMulti", &ZoomedPreset::ZoomMulti);
    }

    /// How the styles that wait at the target open: a close view from the muzzle.
    void closeUpAtMuzzle(engine::SceneObject& bullet);
    /// Their first sight of the target eases the clock a little, unless an action already runs.
    void easeOnSighting();
};

/// Rides beside the bullet, slows hard while it closes in and watches the impact.
class AP_BulletFollowPreset : public ZoomedPreset {
public:
    static void describe(engine::TypeBuilder<AP_BulletFollowPreset>& type);
    /// The launch look-ahead found the target.
    bool detected = false;
    void Shoot(engine::SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
};

/// A short slow-down at the target and a quick cut back.
class AP_FastHit : public ZoomedPreset {
public:
    static void describe(engine::TypeBuilder<AP_FastHit>& type);
    void Shoot(engine::SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
};

/// Waits at the target almost frozen and holds the hit in slow motion.
class AP_HitSlowPreset : public ZoomedPreset {
public:
    static void describe(engine::TypeBuilder<AP_HitSlowPreset>& type);
    void Shoot(engine::SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;

protected:
    /// The hit held in slow motion at `scale` for `seconds` of real time.
    void holdHit(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point, float scale, float seconds);
};

/// As the hit-slow style, with a slower and longer hold on the hit.
class AP_SlowHitPreset : public AP_HitSlowPreset {
public:
    static void describe(engine::TypeBuilder<AP_SlowHitPreset>& type);
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
};

/// Follows the bullet in gentle slow motion and cuts back at the hit.
class AP_Slowmotion : public ZoomedPreset {
public:
    static void describe(engine::TypeBuilder<AP_Slowmotion>& type);
    void Shoot(engine::SceneObject& bullet) override;
    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point) override;
};

} // namespace game::weapon
