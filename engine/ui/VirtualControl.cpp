/*
 * Passes control states to the input system, keeping the last name and value sent to filter out
 * repeats.
 */
#include "engine/ui/VirtualControl.h"

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"

#include <cmath>

namespace engine::ui::detail {

Input* inputOf(Runtime& runtime) { return runtime.system<Input>(); }

void PublishedAxis::set(Input* input, const std::string& wanted, float v) {
    if (!input) return;
    // NaN equals nothing, so it would pass the comparison below and be sent on every call.
    if (!std::isfinite(v)) v = 0.0f;
    if (name != wanted) {
        if (!name.empty() && value != 0.0f) input->setAxis(name, 0.0f);
        name = wanted;
        value = 0.0f;
    }
    if (name.empty() || v == value) return;
    input->setAxis(name, v);
    value = v;
}

void PublishedButton::set(Input* input, const std::string& wanted, bool h) {
    if (!input) return;
    if (name != wanted) {
        if (!name.empty() && held) input->setButton(name, false);
        name = wanted;
        // The new name starts as released, so a button still held is pressed again under it below.
        held = false;
    }
    if (name.empty() || h == held) return;
    input->setButton(name, h);
    held = h;
}

} // namespace engine::ui::detail
