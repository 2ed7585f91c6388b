/*
 * Draws textured rectangles and text straight into the UI system's draw list. label decodes the
 * text, lays it out inside the rectangle and adds one quad per placed glyph, reusing the decode
 * and layout buffers the object holds between calls.
 */
#include "engine/ui/Gui.h"

#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

Vec2 Gui::screenSize() const { return m_system.screenSize(); }

void Gui::drawTexture(const DrawList2D::Rect& screen, const Texture* texture) { drawTexture(screen, texture, color); }

void Gui::drawTexture(const DrawList2D::Rect& screen, const Texture* texture, Color tint) {
    m_system.drawList().addQuad(screen, DrawList2D::Rect{0, 0, 1, 1}, tint, texture);
}

void Gui::label(const DrawList2D::Rect& screen, std::string_view text, int fontSize, TextAnchor alignment, Font* font) {
    Font& f = font ? *font : *Font::defaultFont();
    decodeUtf8(text, m_codePoints);
    TextSettings s;
    s.pixelSize = fontSize;
    s.alignment = alignment;
    s.wrap = true;
    s.boxWidth = screen.width;
    s.boxHeight = screen.height;
    layoutText(f, m_codePoints, s, m_layout);
    DrawList2D& list = m_system.drawList();
    for (const TextLayout::Placed& g : m_layout.glyphs) {
        // Page sizes are read after layoutText because a page may grow as glyphs arrive, and
        // texture coordinates are fractions of the current size: x 256 on a page 1024 wide gives
        // 0.25.
        const Texture& page = *f.atlas().page(g.glyph->page);
        const auto pw = static_cast<float>(page.width());
        const auto ph = static_cast<float>(page.height());
        list.addQuad(DrawList2D::Rect{screen.x + g.x, screen.y + g.y, g.width, g.height},
                     DrawList2D::Rect{static_cast<float>(g.glyph->x) / pw, static_cast<float>(g.glyph->y) / ph,
                                      static_cast<float>(g.glyph->width) / pw, static_cast<float>(g.glyph->height) / ph},
                     color, &page);
    }
}

} // namespace engine::ui
