#include "engine/ui/Label.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace engine::ui {

void Label::describe(TypeBuilder<Label>& type) {
    describeGraphic(type);
    type.field("text", &Label::text)
        .field("font", &Label::font)
        .field("fontSize", &Label::fontSize)
        .field("alignment", &Label::alignment)
        .field("wrap", &Label::wrap)
        .field("lineSpacing", &Label::lineSpacing);
}

Font& Label::activeFont() const { return font ? *font : *Font::defaultFont(); }

const TextLayout& Label::updateLayout(Vec2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt) {
        m_layout.clear();
        return m_layout;
    }
    const UiRect r = rt->rect();
    // Pixels per canvas unit along the element's own axes (its scales and the canvas scale).
    const Vec3 lossy = transform().lossyScale();
    const float sx = std::fabs(lossy.x);
    const float scale = std::fabs(lossy.y);
    Key key;
    key.text = text;
    key.font = &activeFont();
    const float px = static_cast<float>(fontSize) * scale;
    key.pixelSize = std::isfinite(px) ? static_cast<int>(std::lround(px)) : 0;
    key.width = r.width * sx;
    key.height = r.height * scale;
    key.lineSpacing = lineSpacing;
    key.alignment = alignment;
    key.wrap = wrap;
    m_boxPixels = {key.width, key.height};
    (void)screen;
    if (key == m_key) return m_layout;
    m_key = key;
    decodeUtf8(text, m_codePoints);
    TextSettings s;
    s.pixelSize = key.pixelSize;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.boxWidth = key.width;
    s.boxHeight = key.height;
    layoutText(activeFont(), m_codePoints, s, m_layout);
    return m_layout;
}

void Label::prepare(const DrawContext& context) { updateLayout(context.screen); }

void Label::draw(const DrawContext& context) {
    const TextLayout& layout = updateLayout(context.screen);
    if (layout.glyphs.empty()) return;
    const auto quad = screenQuad(context);
    const Color tint = drawColor();
    const GlyphAtlas& atlas = activeFont().atlas();
    for (const TextLayout::Placed& g : layout.glyphs) {
        const Texture& page = *atlas.page(g.glyph->page);
        const auto pw = static_cast<float>(page.width());
        const auto ph = static_cast<float>(page.height());
        Vec2 corners[4];
        subQuad(quad, m_boxPixels, g.x, g.y, g.width, g.height, corners);
        const DrawList2D::Rect uv{static_cast<float>(g.glyph->x) / pw, static_cast<float>(g.glyph->y) / ph,
                                  static_cast<float>(g.glyph->width) / pw, static_cast<float>(g.glyph->height) / ph};
        context.list.addQuad(corners, uv, tint, &page);
    }
}

} // namespace engine::ui
