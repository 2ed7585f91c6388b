#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game::mission {
class GameScript;
}

namespace game::enemies::soldier {

/// A soldier's hit points and death, on the soldier's root object. Hits arrive from the head
/// and body zones (scaled, with a death variant) and as the "ApplyDamage" message from bullets
/// and blasts. A death hides the soldier at once and removes it a second later, sometimes
/// leaves a drop that appears a second after the death, pays the kill to the score keeper and
/// moves the mission's objective counter.
class DamageManager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<DamageManager>& type);

    /// One entry per death variant; only the length is read: a variant in 0 .. length - 1
    /// makes the death hide and remove the soldier.
    std::vector<engine::Ref<engine::SceneObject>> deadbody;
    /// Carried by the level data; not played.
    std::vector<engine::AudioClipRef> hitsound;
    /// The drop list: one of these may be left behind at a death.
    std::vector<engine::Ref<engine::SceneObject>> Objects;
    /// Hit points; the soldier's difficulty overwrites them at start.
    int hp = 100;
    /// Points for the kill (five times as many for a critical one).
    int Score = 10;
    /// Metres of the last hit that counted, handed to the score keeper at the death.
    float distancedamage = 0.0f;
    /// Carried by the level data; not used.
    engine::Ref<engine::SceneObject> soundCritical;
    /// The mission controller, found at the first update.
    engine::Ref<mission::GameScript> gs;
    /// The most recent drop.
    engine::Ref<engine::SceneObject> obj;

    /// The "ApplyDamage" message: a whole number of points (a fractional or non-finite amount
    /// changes nothing); a kill this way is variant 2 at a distance of 10 m.
    void ApplyDamage(float damage);
    /// A plain hit: counts the points and the distance; the frame check finishes a soldier it
    /// brings to zero. Ignored once `hp` is at or below zero.
    void ApplyDamage(int damage, engine::Vec3 velosity, float distance);
    /// A hit-zone hit with its death variant (1 kills outright). Ignored once `hp` is at or
    /// below zero; in distance missions a hit farther than the objective completes it.
    void ApplyDamage(int damage, engine::Vec3 velosity, float distance, int suffix);
    /// The death: the drop, hiding and removal (for a variant within `deadbody`), the payment.
    /// A soldier dies once: a later call (the frame check finishing a death whose variant lay
    /// past the list) only hides and removes him.
    void Dead(int suffix);
    /// Pays the kill and moves the objective counter.
    void AfterDead(int suffix);
    /// Shows the drop kept in `obj`.
    void showObj();
    /// The pose copy the wrecks use; the soldier carries it for its dead bodies.
    static void CopyTransformsRecurse(const engine::Transform& src, engine::SceneObject& dst);

    void onFirstUpdate() override;
    void onFrame() override;

private:
    // A death has run for this soldier (whether or not it hid it).
    bool m_hasDied = false;
};

} // namespace game::enemies::soldier
