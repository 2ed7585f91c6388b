/*
 * Compares the rifle's last-shot time each frame with a remembered copy: a change lights the
 * flashes, restarts their countdown and spawns smoke, and later frames run the countdown until the
 * flashes go dark. The first update copies the time already there, so it is not taken for a shot.
 */
#include "game/weapon/RifleMuzzle.h"

#include "engine/core/Clock.h"
#include "engine/core/Quat.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/weapon/Gun.h"

namespace game::weapon {

void RifleMuzzle::describe(engine::TypeBuilder<RifleMuzzle>& type) {
    type.field("gun", &RifleMuzzle::gun)
        .field("flashes", &RifleMuzzle::flashes)
        .field("smoke", &RifleMuzzle::smoke)
        .field("flashSeconds", &RifleMuzzle::flashSeconds);
}

void RifleMuzzle::onFirstUpdate() {
    if (!gun) gun = object().getComponent<Gun>();
    if (const Gun* rifle = gun.get()) m_lastShot = rifle->timefire;
    light(false);
}

// The third shot turns the flashes to 3 * 47 = 141 degrees about z, so m_shots has to be raised
// before this is called.
void RifleMuzzle::light(bool on) {
    for (const engine::Ref<engine::SceneObject>& ref : flashes) {
        engine::SceneObject* flash = ref.get();
        if (!flash) continue;
        // Each shot's flash is turned a different way, so no two look alike (no random draw:
        // the game's numbers stay the shots' own).
        if (on) flash->transform().setLocalRotation(engine::Quat::fromEuler({0, 0, 47.0f * static_cast<float>(m_shots)}));
        for (engine::MeshRenderer* renderer : flash->getComponentsInChildren<engine::MeshRenderer>(true))
            if (renderer->enabled() != on) renderer->setEnabled(on);
    }
}

void RifleMuzzle::onFrame() {
    const Gun* rifle = gun.get();
    if (!rifle) return;
    if (rifle->timefire != m_lastShot) {
        m_lastShot = rifle->timefire;
        ++m_shots;
        m_flashLeft = flashSeconds;
        light(true);
        // Every listed flash has its renderers switched, but smoke comes only from those active in
        // the scene.
        if (const engine::SceneObject* puff = smoke.get())
            for (const engine::Ref<engine::SceneObject>& ref : flashes)
                if (const engine::SceneObject* flash = ref.get(); flash && flash->activeInScene())
                    scene().instantiate(*puff, flash->transform().position(), flash->transform().rotation());
        // Leaving here keeps this frame's delta off the new flash, so even a frame longer than
        // flashSeconds shows it once.
        return;
    }
    if (m_flashLeft > 0.0f) {
        m_flashLeft -= time().delta();
        if (m_flashLeft <= 0.0f) light(false);
    }
}

} // namespace game::weapon
