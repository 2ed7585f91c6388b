#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace game::enemies::props {

/// A vehicle driven by the movement axes: "Horizontal" turns it about its own vertical axis,
/// "Vertical" drives it along its forward axis, each at full rate at full axis.
class Carmover : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Carmover>& type);

    /// Metres per second at full axis.
    float speed = 20.0f;
    /// Degrees per second at full axis.
    float turnspeed = 100.0f;

    void onFrame() override;
};

} // namespace game::enemies::props
