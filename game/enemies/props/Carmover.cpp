/*
 * Turns and drives its object each frame from two input axes, scaled by frame time so the rates
 * don't depend on frame rate; without an input system it stays put.
 */
#include "game/enemies/props/Carmover.h"

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/core/InputAxes.h"

namespace game::enemies::props {

void Carmover::describe(engine::TypeBuilder<Carmover>& type) {
    type.field("speed", &Carmover::speed).field("turnspeed", &Carmover::turnspeed);
}

void Carmover::onFrame() {
    const engine::Input* input = runtime().system<engine::Input>();
    if (!input) return;
    const float dt = time().delta();
    engine::Transform& self = transform();
    const float turn = input->axis(core::kAxisHorizontal) * turnspeed * dt;
    const float drive = input->axis(core::kAxisVertical) * speed * dt;
    // The turn goes first, so forward() below already points along this frame's new heading.
    if (turn != 0.0f) self.rotateLocal({0.0f, turn, 0.0f});
    if (drive != 0.0f) self.translate(self.forward() * drive);
}

} // namespace game::enemies::props
