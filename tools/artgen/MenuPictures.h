#pragma once

#include "tools/artgen/Canvas.h"

/// The menu's pictures, in the look of the mission HUD (dark olive glass, a light rim, gold for
/// what is open): drawn white or in their own colours and tinted by the scenes where they
/// serve several buttons.
namespace artgen {

/// A wide button: a rounded bar with a rim and a lighter top half.
Picture menuButton();
/// A panel behind a group of controls: a rounded, see-through box with a thin rim.
Picture menuPanel();
/// A level that can be played: a gold tile with a rim and a star.
Picture levelOpen();
/// A locked level: a dark tile with a padlock.
Picture levelLocked();
/// An arrow pointing right (the scene mirrors it for left).
Picture arrowRight();
/// An arrow pointing left.
Picture arrowLeft();

} // namespace artgen
