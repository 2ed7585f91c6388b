/*
 * Draws a line of text into a picture with the engine's font and layout code. The layout is
 * repeated at falling sizes until the line fits; then each glyph's coverage is read from the
 * font's atlas page and blended in the wanted colour.
 */
#include "tools/artgen/Lettering.h"

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace artgen {

int letter(Picture& picture, engine::ui::Font& font, std::string_view utf8, float cx, float cy, int pixelSize,
           float maxWidth, Picture::Colour colour) {
    const std::vector<char32_t> text = engine::ui::decodeUtf8(utf8);
    engine::ui::TextSettings settings;
    settings.alignment = engine::ui::TextAnchor::MiddleCenter;
    // Without wrapping the text isn't folded to the box, so the first line's width can be tested
    // against `maxWidth`.
    settings.wrap = false;
    engine::ui::TextLayout layout;
    int size = pixelSize;
    for (; size > 8; size -= 2) {
        settings.pixelSize = size;
        settings.boxWidth = maxWidth;
        settings.boxHeight = static_cast<float>(size) * 2;
        engine::ui::layoutText(font, text, settings, layout);
        if (layout.lines.empty() || layout.lines.front().width <= maxWidth) break;
    }
    // Glyph positions count from the box's top left corner; this puts the box's centre on (cx,
    // cy).
    const float left = cx - maxWidth / 2, top = cy - settings.boxHeight / 2;
    for (const auto& placed : layout.glyphs) {
        const engine::ui::Font::Glyph& g = *placed.glyph;
        // Glyphs without a picture, such as a space, have nothing to copy.
        if (g.missing || g.width <= 0 || g.height <= 0) continue;
        const auto& page = font.atlas().page(g.page);
        const auto& pixels = page->pixels();
        // The glyph's picture lands on whole pixels: the coverage is copied, not resampled.
        const int x0 = static_cast<int>(std::lround(left + placed.x));
        const int y0 = static_cast<int>(std::lround(top + placed.y));
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const int px = x0 + x, py = y0 + y;
                // Clipped here because `blendWrapped` would paint the overhang on the opposite
                // edge.
                if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) continue;
                // Pages hold four bytes per pixel, and the coverage is the last one: pixel 258 has
                // it at 258 * 4 + 3 = 1035.
                const std::size_t at = (static_cast<std::size_t>(g.y + y) * static_cast<std::size_t>(page->width()) +
                                        static_cast<std::size_t>(g.x + x)) *
                                           4 +
                                       3;
                const float coverage = static_cast<float>(pixels[at]) / 255.0f;
                if (coverage > 0.0f) picture.blendWrapped(px, py, colour, coverage);
            }
    }
    return size;
}

} // namespace artgen
