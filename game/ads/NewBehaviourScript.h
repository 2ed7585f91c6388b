#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::ads {

/// A layout probe: when it first updates it logs the four screen corners of its object's
/// rectangle (lower left, upper left, upper right, lower right), one line each, for lining up
/// host-drawn adverts with the game's own panels.
class NewBehaviourScript : public engine::Component {
public:
    static void describe(engine::TypeBuilder<NewBehaviourScript>& type);

    void onFirstUpdate() override;
};

} // namespace game::ads
