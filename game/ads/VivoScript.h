#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace game::ads {

/// The phone vendor's game-centre reward, once a day: `btn1` shows while today's day of the
/// month (local calendar) differs from the day stored under "vivo_gamecenter_day". Its click
/// opens `gamecenterLayer`; `open()` enters the game centre, and when the host reports success
/// both buttons hide, a toast congratulates the player and today's day is stored.
class VivoScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<VivoScript>& type);

    engine::Ref<engine::SceneObject> gamecenterLayer;
    engine::Ref<engine::SceneObject> btn1;
    engine::Ref<engine::SceneObject> btn2;

    /// Shows the game-centre panel.
    void clickbtn();
    /// Enters the game centre through the ad manager.
    void open();

    void onFirstUpdate() override;

private:
    void entered();
};

} // namespace game::ads
