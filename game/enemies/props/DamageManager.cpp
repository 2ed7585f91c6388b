#include "game/enemies/props/DamageManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <string>

namespace game::enemies::props {

void DamageManager::describe(engine::TypeBuilder<DamageManager>& type) {
    type.field("hitsound", &DamageManager::hitsound)
        .field("effect", &DamageManager::effect)
        .field("HP", &DamageManager::HP)
        .operation("ApplyDamage", &DamageManager::ApplyDamage);
}

void DamageManager::ApplyDamage(float damage) {
    // Until the end of the frame a dead prop is still there to be hit; a blast it leaves reaches
    // it again in the same frame, and every further death would leave another blast.
    if (m_dead) return;
    if (!std::isfinite(damage)) {
        engine::log::warning(engine::cat("props.DamageManager on \"", object().name(), "\": ApplyDamage: ",
                                         engine::exactText(damage), " is not a finite amount; ignored"));
        return;
    }
    if (!hitsound.empty()) {
        const engine::AudioClipRef& clip =
            hitsound[static_cast<std::size_t>(random().range(0, static_cast<int>(hitsound.size())))];
        engine::AudioSource::playClipAtPoint(scene(), clip, transform().position(), 1.0f);
    }
    // Worked in double so a large HP loses nothing before the cut; the cut saturates at the int
    // range, so an enormous blast leaves the prop at the lowest HP instead of wrapping round.
    HP = engine::truncToInt(static_cast<double>(HP) - static_cast<double>(damage));
    if (HP <= 0) Dead();
}

void DamageManager::Dead() {
    if (m_dead) return;
    m_dead = true;
    if (const engine::SceneObject* source = effect.get())
        scene().instantiate(*source, transform().position(), transform().rotation());
    scene().destroy(object());
}

} // namespace game::enemies::props
