#include "game/mission/playerDamageControl.h"

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/mission/GameScript.h"

namespace game::mission {

namespace {
// A shot takes 1 to 9 points.
constexpr int kMinDamage = 1;
constexpr int kMaxDamageExclusive = 10;
} // namespace

void playerDamageControl::describe(engine::TypeBuilder<playerDamageControl>& type) {
    type.field("playerHP", &playerDamageControl::playerHP)
        .field("gscript", &playerDamageControl::gscript)
        .operation("ApplyDamage", &playerDamageControl::ApplyDamage);
}

void playerDamageControl::onFirstUpdate() { gscript = scene().findComponent<GameScript>(); }

void playerDamageControl::ApplyDamage() {
    // Drawn on every call, dead or not, so the random sequence does not depend on the health.
    const int damage = random().range(kMinDamage, kMaxDamageExclusive);
    GameScript* controller = gscript.get();
    if (playerHP >= 1) {
        playerHP -= damage;
    } else if (controller) {
        // Already dead: the controller raises the failure again in its next frame, because its
        // copy below is still 0 or less.
        controller->isGameFailed = false;
    }
    if (controller) controller->playerHP = static_cast<float>(playerHP);
}

} // namespace game::mission
