#include "engine/ui/Label.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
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

Font& Label::activeFont() const {
    if (font) return *font;
    // The default font lives as long as the process; holding on to it saves a shared-pointer
    // copy per call.
    static Font& fallback = *Font::defaultFont();
    return fallback;
}

namespace {

/// Raster sizes for world-space text: exact while small, then in steps of 4 and 16 pixels.
int worldPixelSize(float px) {
    if (!std::isfinite(px) || px < 0.5f) return 0;
    if (px <= 16) return static_cast<int>(std::lround(px));
    if (px <= 64) return static_cast<int>(std::lround(px / 4)) * 4;
    return std::min(static_cast<int>(std::lround(px / 16)) * 16, Font::kMaxPixelSize);
}

} // namespace

const TextLayout& Label::updateLayout(Vec2 screen) {
    DrawList2D unused;
    return updateLayout(DrawContext{unused, screen, nullptr});
}

const TextLayout& Label::updateLayout(const DrawContext& context) {
    RectTransform* rt = rectTransform();
    if (!rt) {
        m_layout.clear();
        return m_layout;
    }
    const UiRect r = rt->rect();
    Key key;
    key.font = &activeFont();
    if (context.camera) {
        // On-screen pixels per canvas unit from the projection of the element's own up axis.
        const Transform& t = transform();
        const Vec3 a = context.camera->worldToScreenPoint(t.transformPoint({0, 0, 0}), context.screen);
        const Vec3 b = context.camera->worldToScreenPoint(t.transformPoint({0, 1, 0}), context.screen);
        const float perUnit = (a.z > 0 && b.z > 0) ? std::hypot(b.x - a.x, b.y - a.y) : 0.0f;
        key.pixelSize = worldPixelSize(static_cast<float>(fontSize) * perUnit);
        // Laid out in raster pixels; the draw maps that box onto the projected rectangle.
        const float k = fontSize > 0 ? static_cast<float>(key.pixelSize) / static_cast<float>(fontSize) : 0.0f;
        key.width = r.width * k;
        key.height = r.height * k;
    } else {
        // Pixels per canvas unit along the element's own axes (its scales and the canvas scale).
        const Vec3 lossy = transform().lossyScale();
        const float sx = std::fabs(lossy.x);
        const float scale = std::fabs(lossy.y);
        const float px = static_cast<float>(fontSize) * scale;
        key.pixelSize = std::isfinite(px) ? static_cast<int>(std::lround(px)) : 0;
        key.width = r.width * sx;
        key.height = r.height * scale;
    }
    key.lineSpacing = lineSpacing;
    key.alignment = alignment;
    key.wrap = wrap;
    m_boxPixels = {key.width, key.height};
    // Compared in place: copying the text every frame would cost an allocation per label.
    if (m_laidOut && key == m_key && text == m_laidOutText) return m_layout;
    m_laidOut = true;
    m_key = key;
    m_laidOutText = text;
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

void Label::prepare(const DrawContext& context) { updateLayout(context); }

void Label::draw(const DrawContext& context) {
    const TextLayout& layout = updateLayout(context);
    if (layout.glyphs.empty()) return;
    std::array<Vec2, 4> quad;
    if (!screenQuad(context, quad)) return;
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
