#pragma once

#include "engine/ui/Font.h"

#include <span>
#include <vector>

namespace engine::ui {

/// Where a text block sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
    int pixelSize = 14;          // pixels; 0 or less lays out nothing
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;            // break lines to fit boxWidth
    float lineSpacing = 1.0f;    // multiple of the font's line height
    float boxWidth = 0;          // pixels; wrapping needs a positive width
    float boxHeight = 0;         // pixels; text that does not fit overflows, it is not cut
};

/// A text laid out in a box: glyph rectangles in pixels from the box's top-left corner, y down.
struct TextLayout {
    struct Placed {
        float x, y, width, height;
        const Font::Glyph* glyph;
    };
    struct Line {
        std::size_t firstChar, endChar; // code points [first, end) of the text on this line
        float width;
    };
    std::vector<Placed> glyphs;
    std::vector<Line> lines;
    float height = 0; // of the block of lines

    void clear() {
        glyphs.clear();
        lines.clear();
        height = 0;
    }
};

/// Lays `text` out in `out` (reusing its storage). Lines break at "\n"; with wrapping also
/// after spaces in Latin text and between any two Chinese or Japanese characters (never
/// before closing punctuation such as "，" or "。"), and inside a word only when the word
/// alone is wider than the box. Spaces at a wrapped line's end take no width. Rasterises
/// glyphs the font has not cached yet.
void layoutText(Font& font, std::span<const char32_t> text, const TextSettings& settings, TextLayout& out);

/// True for characters between which CJK text may break.
bool isCjk(char32_t c);

} // namespace engine::ui
