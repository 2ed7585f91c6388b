#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

#include <string>

namespace game::mission {

/// A button that slides out and back in by animation: each press toggles `isShow` and plays
/// the matching clip of the animation player on the same object.
class missionAnimContro : public engine::Component {
public:
    static void describe(engine::TypeBuilder<missionAnimContro>& type);

    bool isShow = false;
    /// Clip played when `isShow` has just become true.
    std::string buttonHide = "buttonHide";
    /// Clip played when `isShow` has just become false.
    std::string buttonShow = "buttonShow";

    /// Bound to the button: the first press plays `buttonHide`, the next `buttonShow`, and so on.
    void missionShowHide();
};

} // namespace game::mission
