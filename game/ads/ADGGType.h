#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::ads {

/// Hides its object, 0.01 s after each enabling, when the build shows no adverts (ad type 0):
/// for buttons and panels that only make sense with adverts.
class ADGGType : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ADGGType>& type);

    static constexpr float kDelay = 0.01f;

    void onEnable() override;
    void check();
};

} // namespace game::ads
