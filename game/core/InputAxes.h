#pragma once

#include "engine/input/InputMapping.h"

#include <string_view>

/// The virtual axes and buttons the game reads. On the phone the on-screen stick and buttons
/// set them by name; on the desktop the table below feeds them from the mouse and keys.
namespace game::core {

/// Horizontal look.
inline constexpr std::string_view kAxisLookX = "sagsol";
/// Vertical look.
inline constexpr std::string_view kAxisLookY = "yukariasa";
/// Walking sideways and forwards.
inline constexpr std::string_view kAxisHorizontal = "Horizontal";
inline constexpr std::string_view kAxisVertical = "Vertical";
/// Held to jump.
inline constexpr std::string_view kButtonJump = "Jump";

/// Look axis units per pixel of mouse movement on the desktop.
inline constexpr float kMouseLookScale = 0.02f;

/// Look on the mouse, walking on WASD and the arrows, jump on space.
engine::InputMapping desktopInputMapping();

} // namespace game::core
