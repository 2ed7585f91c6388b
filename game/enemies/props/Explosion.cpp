/*
 * A one-time blast: it plays a sound, checks its own values, gathers the colliders in range, then
 * damages and pushes them one by one. Damage travels as a message up the parents, so a receiver
 * such as DamageManager needs no link to the blast. Handlers run in the middle of the loop and can
 * change the scene, so each collider is looked up again before it is used.
 */
#include "game/enemies/props/Explosion.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"

#include <cmath>

namespace game::enemies::props {

namespace {

/// The push also lifts: it acts as if the blast were this many metres lower.
constexpr float kUpwardsModifier = 6.0f;
/// A barrel caught in a blast shows its fire this long before it is removed.
constexpr float kBarrelRemovalDelay = 3.0f;

} // namespace

void Explosion::describe(engine::TypeBuilder<Explosion>& type) {
    type.field("Force", &Explosion::Force)
        .field("Radius", &Explosion::Radius)
        .field("Sounds", &Explosion::Sounds)
        .field("maxDamage", &Explosion::maxDamage)
        .field("minDamage", &Explosion::minDamage);
}

// Returns the first problem found and writes `field` only then; a null `field` is allowed. A
// radius of 0 and equal damage bounds pass.
std::string Explosion::badData(std::string* field) const {
    const auto at = [field](const char* name, std::string what) {
        if (field) *field = name;
        return what;
    };
    if (Radius < 0) return at("Radius", engine::cat(Radius, " is negative"));
    // Both bounds are tested for being finite before they are compared, because a comparison with
    // NaN is false and would let it through.
    if (!std::isfinite(minDamage)) return at("minDamage", engine::exactText(minDamage) + " is not finite");
    if (!std::isfinite(maxDamage)) return at("maxDamage", engine::exactText(maxDamage) + " is not finite");
    if (minDamage > maxDamage)
        return at("minDamage", engine::cat(engine::exactText(minDamage), " is above maxDamage (",
                                           engine::exactText(maxDamage), ")"));
    return {};
}

void Explosion::onFirstUpdate() {
    engine::Scene& here = scene();
    engine::Random& dice = random();
    const engine::Vec3 centre = transform().position();

    if (!Sounds.empty())
        engine::AudioSource::playClipAtPoint(
            here, Sounds[static_cast<std::size_t>(dice.range(0, static_cast<int>(Sounds.size())))], centre, 1.0f);
    // This check comes after the sound, so a blast with bad values is still heard but returns
    // before it touches anything.
    std::string field;
    if (const std::string bad = badData(&field); !bad.empty()) {
        reportOnce(field, bad + "; the blast harms nothing");
        return;
    }
    const engine::PhysicsWorld* world = runtime().system<engine::PhysicsWorld>();
    if (!world) return;

    const float radius = static_cast<float>(Radius);
    // Held by reference: a damage handler may remove what the blast has yet to reach.
    std::vector<engine::Ref<engine::Collider>> reached;
    for (engine::Collider* c : world->overlapSphere(centre, radius)) reached.emplace_back(c);

    for (const engine::Ref<engine::Collider>& ref : reached) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        engine::SceneObject& hit = collider->object();
        if (hit.compareTag(core::kTagBarrel)) {
            if (engine::SceneObject* fire = hit.child(0)) fire->setActive(true);
            // The removal is delayed, so the barrel is still there for the damage message and the
            // push below.
            here.destroy(hit, kBarrelRemovalDelay);
        }
        // Rounded up after the draw: with bounds 10 and 70, a draw of 10.2 deals 11.
        const float damage = std::ceil(dice.range(minDamage, maxDamage));
        hit.sendMessageUpwards(core::kApplyDamage, damage);
        // The message may have removed the collider, or its object with the body.
        if (!ref) continue;
        // Only a body on the collider's own object is pushed, unlike the damage, which also climbs
        // to the parents. An object with two colliders in range is pushed twice.
        if (engine::Rigidbody* body = hit.getComponent<engine::Rigidbody>())
            body->addExplosionForce(static_cast<float>(Force), centre, radius, kUpwardsModifier);
    }
}

} // namespace game::enemies::props
