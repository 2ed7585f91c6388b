/*
 * A puff's age drives its size and opacity, both worked out from starting values recorded at the
 * first update, while its position adds up frame by frame until the age reaches lifeTime and the
 * object is destroyed.
 */
#include "game/weapon/SmokePuff.h"

#include "engine/core/Clock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace game::weapon {

void SmokePuff::describe(engine::TypeBuilder<SmokePuff>& type) {
    type.field("lifeTime", &SmokePuff::lifeTime).field("drift", &SmokePuff::drift).field("growth", &SmokePuff::growth);
}

void SmokePuff::onFirstUpdate() {
    m_startScale = transform().localScale();
    if (const auto* renderer = object().getComponentInChildren<engine::MeshRenderer>()) m_startAlpha = renderer->color.a;
}

void SmokePuff::onFrame() {
    const float dt = time().delta();
    m_age += dt;
    // Catching a lifeTime of zero here also protects the division below.
    if (lifeTime <= 0.0f || m_age >= lifeTime) {
        scene().destroy(object());
        return;
    }
    const float t = m_age / lifeTime;
    transform().setPosition(transform().position() + drift * dt);
    // Fast at first, as a puff leaves the muzzle, then slowing.
    const float swell = 1.0f + (growth - 1.0f) * (1.0f - (1.0f - t) * (1.0f - t));
    // Halfway through, a growth of 3.5 gives 1 + 2.5 * 0.75 = 2.875.
    transform().setLocalScale(m_startScale * swell);
    const float alpha = m_startAlpha * (1.0f - t) * (1.0f - t);
    // The minimum lets a renderer that starts fainter than m_startAlpha keep its own opacity until
    // the fade drops below it.
    for (engine::MeshRenderer* renderer : object().getComponentsInChildren<engine::MeshRenderer>())
        renderer->color.a = std::min(renderer->color.a, alpha);
}

} // namespace game::weapon
