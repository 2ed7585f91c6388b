#pragma once

#include "engine/ui/AssetFields.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

/// UTF-8 text drawn in the element's rectangle. `fontSize` is in canvas units, so text keeps
/// its proportions when the canvas scales; glyphs are rasterised at the on-screen pixel size.
/// Without a font the default (Chinese-capable) font is used. A font size of 0 or less draws
/// nothing; text wider or taller than the rectangle overflows it.
class Label : public Graphic {
public:
    static void describe(TypeBuilder<Label>& type);

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines to fit the rectangle's width; off, lines end only at "\n".
    bool wrap = true;
    /// Multiple of the font's line height.
    float lineSpacing = 1.0f;

    /// The font drawn with: `font`, else the default font.
    Font& activeFont() const;
    /// The layout of the last frame drawn (pixels from the rectangle's top-left corner).
    const TextLayout& layout() const { return m_layout; }
    /// Lays the text out for the current screen now (what the next draw will show).
    const TextLayout& updateLayout(Vec2 screen);
    /// The same for a frame's draw context: under a world-space canvas glyphs are rasterised
    /// near their on-screen size (rounded to a few steps, so walking past a caption does not
    /// fill the atlas with sizes) and stretched to the exact size when drawn.
    const TextLayout& updateLayout(const DrawContext& context);

    bool needsArea() const override { return false; }
    void prepare(const DrawContext& context) override;
    void draw(const DrawContext& context) override;

private:
    /// What the layout was made for, besides the text.
    struct Key {
        const Font* font = nullptr;
        int pixelSize = 0;
        float width = 0, height = 0, lineSpacing = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false;
        bool operator==(const Key&) const = default;
    };

    std::vector<char32_t> m_codePoints;
    TextLayout m_layout;
    Key m_key;
    std::string m_laidOutText;
    bool m_laidOut = false;
    Vec2 m_boxPixels;
};

} // namespace engine::ui
