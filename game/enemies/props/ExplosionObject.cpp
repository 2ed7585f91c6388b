/*
 * Scatters copies of one template around the object once, at its first update. Each copy is
 * placed, sized, timed for removal and pushed in a single pass of the loop, and all the random
 * values come from one generator in a fixed order, starting with the sound.
 */
#include "game/enemies/props/ExplosionObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game::enemies::props {

void ExplosionObject::describe(engine::TypeBuilder<ExplosionObject>& type) {
    type.field("Force", &ExplosionObject::Force)
        .field("Objcet", &ExplosionObject::Objcet)
        .field("Num", &ExplosionObject::Num)
        .field("Scale", &ExplosionObject::Scale)
        .field("Sounds", &ExplosionObject::Sounds)
        .field("LifeTimeObject", &ExplosionObject::LifeTimeObject);
}

void ExplosionObject::onFirstUpdate() {
    engine::Scene& here = scene();
    engine::Random& dice = random();
    const engine::Vec3 origin = transform().position();
    const engine::Quat facing = transform().rotation();
    if (!Sounds.empty())
        engine::AudioSource::playClipAtPoint(
            here, Sounds[static_cast<std::size_t>(dice.range(0, static_cast<int>(Sounds.size())))], origin, 1.0f);
    // Checked after the sound, so a burst without a template is still heard.
    const engine::SceneObject* piece = Objcet.get();
    if (!piece) return;

    for (int i = 0; i < Num; ++i) {
        // Tenths of a metre: -1.0 to 0.9 sideways, -1.0 to 1.9 upward.
        const int a = dice.range(-10, 10);
        const int b = dice.range(-10, 20);
        const int c = dice.range(-10, 10);
        // The offset is added along the world axes and is not turned by `facing`: draws of -10, 19
        // and 9 give (-1.0, 1.9, 0.9).
        const engine::Vec3 offset =
            engine::Vec3{static_cast<float>(a), static_cast<float>(b), static_cast<float>(c)} * 0.1f;
        engine::SceneObject& copy = here.instantiate(*piece, origin + offset, facing);
        // Drawn whether or not it is used, so the draws after it stay where they were.
        const int size = dice.range(1, Scale);
        here.destroy(copy, LifeTimeObject);
        if (Scale > 0) {
            const float s = static_cast<float>(size);
            copy.transform().setLocalScale({s, s, s});
        }
        // Each axis draws its own push, x then y then z, as braces fix the order. A piece without
        // a body skips these three draws.
        if (engine::Rigidbody* body = copy.getComponent<engine::Rigidbody>())
            body->addForce(
                {dice.range(-Force.x, Force.x), dice.range(-Force.y, Force.y), dice.range(-Force.z, Force.z)});
    }
}

} // namespace game::enemies::props
