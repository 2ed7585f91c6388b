#pragma once

#include "engine/scene/Component.h"

namespace game::core {

/// The in-game panel switcher that sits beside the mission controller on the "Game" object. The
/// controller asks it to show the panels that fit its flags; without one the flags still change
/// and no panel is switched.
class MissionPanels : public engine::Component {
public:
    /// Shows the playing, scoped, paused, complete or failed panels as the controller's flags say.
    virtual void checkGamePanelControl() = 0;
};

} // namespace game::core
