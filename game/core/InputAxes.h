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
/// Look axis units per frame with a pad's right stick pushed all the way (about 110 degrees a
/// second unscoped); the stick's travel is squared, so small pushes aim finely.
inline constexpr float kPadLookScale = 0.25f;
inline constexpr float kPadLookExponent = 2.0f;
/// Inside these the sticks read 0, so a worn stick resting off centre does not drift.
inline constexpr float kPadLookDeadZone = 0.15f;
inline constexpr float kPadWalkDeadZone = 0.2f;

/// Look on the mouse and a pad's right stick, walking on WASD, the arrows and the left stick,
/// jump on space and the pad's A.
engine::InputMapping desktopInputMapping();

} // namespace game::core
