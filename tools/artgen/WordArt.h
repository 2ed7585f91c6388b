#pragma once

#include "tools/artgen/Canvas.h"
#include "tools/artgen/WordPictures.h"

namespace engine::ui {
class Font;
}

/// Drawing the pictures that carry words, in either language.
namespace artgen {

enum class ButtonLook { Normal, Pressed, Highlighted };

/// A menu button with its words: the dark olive bar with a gold rim of the other buttons, lit
/// while the mouse is over it, sunk while pressed.
Picture wordButton(const WordPicture& button, const char* words, ButtonLook look, engine::ui::Font& font);
/// The game's title in gold on a dark band, underlined, with a sight at each end of the line.
Picture titleBanner(const char* words, engine::ui::Font& font);

} // namespace artgen
