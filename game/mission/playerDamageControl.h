#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::mission {

class GameScript;

/// The player's own health, on the object tagged "Player". Each enemy shot takes a random 1 to
/// 9 points and reports the new value to the mission controller, which fails the mission at 0
/// or below. Health packets add to `playerHP` directly; the controller's copy moves only on a
/// hit.
class playerDamageControl : public engine::Component {
public:
    static void describe(engine::TypeBuilder<playerDamageControl>& type);

    /// Hit points; may fall below 0 and has no upper limit.
    int playerHP = 100;
    /// The scene's mission controller, looked up at the first update.
    engine::Ref<GameScript> gscript;

    /// One enemy shot hit the player. Also the receiver of the "ApplyDamage" message of
    /// blasts; the message's amount is not used, a shot's damage is always drawn here.
    void ApplyDamage();

    void onFirstUpdate() override;
};

} // namespace game::mission
