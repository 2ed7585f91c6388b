#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace game::weapon {

class AS_Bullet;

/// A hit zone on a target's collider: what a bullet does when it hits this collider, beyond
/// the damage message every hit object gets. The base leaves a mark; subclasses pass the hit
/// to a soldier's damage or blow up a prop. Bullets also look ahead for hit zones to show their
/// targets to the bullet-time camera.
class AS_BulletHiter : public engine::Component {
public:
    /// A plain zone leaves only its mark; scenes use it on surfaces the bullet-time camera
    /// should treat as targets.
    static void describe(engine::TypeBuilder<AS_BulletHiter>& type);
    /// Declares the zone's fields; subclasses call it first in their own describe.
    template <class T>
    static void describeZone(engine::TypeBuilder<T>& type);

    /// Impact effect at the hit point.
    engine::Ref<engine::SceneObject> ParticleHit;
    /// Effect made at the bullet and carried along by it.
    engine::Ref<engine::SceneObject> ParticleFlow;
    /// Seconds the impact effect lasts.
    float ParticleLifeTime = 5.0f;
    /// Seconds the carried effect lasts.
    float ParticleParticleFlowLifeTime = 5.0f;
    /// The target this zone belongs to; its hierarchy's top object unless the scene sets it.
    engine::Ref<engine::SceneObject> RootObject;
    /// Mark left at the hit point.
    engine::Ref<engine::SceneObject> DecayFX;
    /// Seconds the mark lasts.
    float DecayDuration = 10.0f;
    /// Impact sounds, one chosen at random per hit.
    std::vector<engine::AudioClipRef> Sounds;

    /// A bullet hit this zone; the base leaves the mark.
    virtual void OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet);
    /// One impact sound at `point`, pitched with the time scale (at least 0.5).
    void AddAudio(engine::Vec3 point);

    void onCreate() override;
};

template <class T>
void AS_BulletHiter::describeZone(engine::TypeBuilder<T>& type) {
    type.field("ParticleHit", &AS_BulletHiter::ParticleHit)
        .field("ParticleFlow", &AS_BulletHiter::ParticleFlow)
        .field("ParticleLifeTime", &AS_BulletHiter::ParticleLifeTime)
        .field("ParticleParticleFlowLifeTime", &AS_BulletHiter::ParticleParticleFlowLifeTime)
        .field("RootObject", &AS_BulletHiter::RootObject)
        .field("DecayFX", &AS_BulletHiter::DecayFX)
        .field("DecayDuration", &AS_BulletHiter::DecayDuration)
        .field("Sounds", &AS_BulletHiter::Sounds);
}

} // namespace game::weapon
