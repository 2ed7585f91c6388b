#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace test {

/// The middle of an on-screen control where a finger or the mouse would press it: pixels from the
/// top-left corner, as the input system counts them (layouts count from the bottom).
inline engine::Vec2 screenMiddle(engine::Runtime& runtime, engine::SceneObject& control) {
    const auto corners = control.getComponent<engine::ui::RectTransform>()->worldCorners();
    const float height = engine::ui::UiSystem::find(runtime)->screenSize().y;
    return {(corners[0].x + corners[2].x) * 0.5f, height - (corners[0].y + corners[2].y) * 0.5f};
}

} // namespace test
