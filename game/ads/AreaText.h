#pragma once

#include "engine/core/Vec.h"

#include <array>
#include <string>

namespace game::ads {

/// Where a widget sits, as the host SDK reads it: "x;y;w;h", each number in the general format
/// with up to 7 significant digits. x is the top-left corner's x in pixels and y its distance
/// from the screen's top edge; w and h are the rectangle's size in canvas units scaled to pixels
/// by screen / canvas (`sw`, `sh`: the root canvas's size in its own units).
/// `corners`: lower left, upper left, upper right, lower right, in screen pixels from the lower
/// left; `size`: the rectangle's width and height in its own units.
std::string areaText(const std::array<engine::Vec2, 4>& corners, engine::Vec2 size, engine::Vec2 screen, float sw,
                     float sh);

/// One number as areaText writes it ("420", "0.3333333", "1e+07").
std::string generalNumber(double value);

} // namespace game::ads
