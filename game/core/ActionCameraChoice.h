#pragma once

#include "engine/scene/Component.h"

namespace game::core {

/// What the mission sets on the bullet-time camera: how it picks the style that follows a shot
/// (the controller sets it once per mission; squad missions always use one style), and whether
/// it may run the clock (the panel control takes the clock over while an end panel shows). The
/// camera derives from it.
class ActionCameraChoice : public engine::Component {
public:
    /// Style used when random choice is off (and the index is in range).
    int PresetIndex = 0;
    /// Pick a random style for every shot.
    bool RandomIndex = true;
    /// A time-scale change asked of the camera is running.
    bool timeSetByASK = false;
    /// Another system owns the clock: the camera leaves it alone unless a change of its own is
    /// running.
    bool HaveAnotherTimeSytem = false;
};

} // namespace game::core
