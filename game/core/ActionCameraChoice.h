#pragma once

#include "engine/scene/Component.h"

namespace game::core {

/// How the bullet-time camera picks the style that follows a shot. The mission controller sets
/// it once per mission (squad missions always use one style); the camera derives from it.
class ActionCameraChoice : public engine::Component {
public:
    /// Style used when random choice is off (and the index is in range).
    int PresetIndex = 0;
    /// Pick a random style for every shot.
    bool RandomIndex = true;
};

} // namespace game::core
