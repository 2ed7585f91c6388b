#pragma once

#include "tools/artgen/Canvas.h"

#include <string_view>

namespace engine::ui {
class Font;
}

namespace artgen {

/// Words painted into a picture with the game's own font (the one its labels use, which shows
/// Chinese and Latin alike), on one line centred on (cx, cy). The size shrinks until the line fits
/// in `maxWidth` pixels. Returns the pixel size used.
int letter(Picture& picture, engine::ui::Font& font, std::string_view utf8, float cx, float cy, int pixelSize,
           float maxWidth, Picture::Colour colour);

} // namespace artgen
