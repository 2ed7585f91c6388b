/*
 * Flies a rocket: the first update books its removal, and each frame thrusts, turns and then
 * raises the thrust factor, in that order. Thrust therefore uses the heading and factor left by
 * the frame before. Steering needs no rigid body, so it goes on where thrust is off or impossible.
 */
#include "game/enemies/props/MoverBullet.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string_view>

namespace game::enemies::props {

void MoverBullet::describe(engine::TypeBuilder<MoverBullet>& type) {
    type.field("Sounds", &MoverBullet::Sounds)
        .field("Lifetime", &MoverBullet::Lifetime)
        .field("Projectile", &MoverBullet::Projectile)
        .field("Speed", &MoverBullet::Speed)
        .field("SpeedMax", &MoverBullet::SpeedMax)
        .field("SpeedMult", &MoverBullet::SpeedMult);
}

void MoverBullet::onFirstUpdate() { scene().destroy(object(), static_cast<float>(Lifetime)); }

void MoverBullet::onFrame() {
    engine::Transform& self = transform();
    if (!Projectile) {
        if (engine::Rigidbody* body = object().getComponent<engine::Rigidbody>()) {
            body->setVelocity(body->velocity() + self.forward() * (time().delta() * static_cast<float>(Speed)));
        } else {
            reportOnce({}, "no Rigidbody on its object; it gets no thrust");
        }
    }
    if (const engine::SceneObject* target = m_cross.find(scene())) self.lookAt(target->transform().position());
    // Truncation drops the fraction every frame: from 78 with SpeedMult 1.5, 79.5 becomes 79, then
    // 80.5 becomes 80, and growth stops at a SpeedMax of 80.
    if (Speed < SpeedMax) Speed = engine::truncToInt(static_cast<double>(Speed) + static_cast<double>(SpeedMult));
}

} // namespace game::enemies::props
