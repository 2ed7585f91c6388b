#include "game/enemies/soldier/AdamGunPosition.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/soldier/Enemy.h"

#include <string_view>

namespace game::enemies::soldier {

namespace {

constexpr std::string_view kWalking = "walking";
constexpr std::string_view kDownToAim = "downToAim";
constexpr std::string_view kShootingIdle = "shotingIdle";
constexpr std::string_view kShooting = "shoting";
constexpr std::string_view kAimToDown = "aimToDown";

void show(const engine::Ref<engine::SceneObject>& model, bool visible) {
    if (engine::SceneObject* o = model.get()) o->setActive(visible);
}

} // namespace

void AdamGunPosition::describe(engine::TypeBuilder<AdamGunPosition>& type) {
    type.field("adamSniper", &AdamGunPosition::adamSniper)
        .field("adam", &AdamGunPosition::adam)
        .field("adamSniperAnim", &AdamGunPosition::adamSniperAnim)
        .field("adamIdleSniper", &AdamGunPosition::adamIdleSniper);
}

void AdamGunPosition::onFirstUpdate() { adam = object().getComponent<Enemy>(); }

void AdamGunPosition::onFrame() {
    const Enemy* soldier = adam.get();
    if (!soldier) return;

    // Walking or fighting he holds the rifle ready; standing idle on patrol it is slung. Any
    // other patrol choice (level data only) leaves the models as they are.
    if (soldier->state == 0 || soldier->isStay) {
        show(adamSniper, true);
        show(adamIdleSniper, false);
    } else if (soldier->state == 1) {
        show(adamSniper, false);
        show(adamIdleSniper, true);
    }

    engine::AnimationPlayer* anim = adamSniperAnim.get();
    if (!anim) return;
    if (soldier->isStay) {
        // Playing a clip stops the rest of its layer: the raise waits for a walking clip to end,
        // while aiming and firing cut in at once.
        if (soldier->isGunOn) {
            if (!anim->isPlaying()) anim->play(kDownToAim);
        } else if (soldier->isShootIdle) {
            if (!anim->isPlaying(kShootingIdle)) anim->play(kShootingIdle);
        } else if (soldier->isShootFire) {
            if (!anim->isPlaying(kShooting)) anim->play(kShooting);
        } else if (soldier->isGunOff) {
            if (!anim->isPlaying()) anim->play(kAimToDown);
        }
    } else if (soldier->state == 0 && !anim->isPlaying()) {
        // Replayed each time it ends, so a walking clip that plays once still loops.
        anim->play(kWalking);
    }
}

} // namespace game::enemies::soldier
