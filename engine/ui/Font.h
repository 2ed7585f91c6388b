#pragma once

#include "engine/ui/FontLocator.h"
#include "engine/ui/GlyphAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::ui {

/// A typeface for labels, over FreeType: a primary face plus fallback faces found through
/// fontconfig for code points the primary lacks. Glyphs are rasterised on first use at each
/// pixel size into the font's atlas and cached. A code point no installed font has is drawn
/// as a box, with one log line per code point for the font's lifetime. Shared by labels
/// through std::shared_ptr; main thread only.
class Font {
public:
    struct Glyph {
        int page = 0;          // atlas page
        int x = 0, y = 0;      // atlas pixels of the top-left corner
        int width = 0, height = 0;
        float bearingX = 0;    // pixels from the pen to the picture's left edge
        float bearingY = 0;    // pixels from the baseline up to the picture's top edge
        float advance = 0;     // pixels the pen moves on
        bool missing = false;  // drawn as the replacement box
    };
    struct Metrics {
        float ascender = 0;    // pixels above the baseline
        float descender = 0;   // pixels below it (positive)
        float lineHeight = 0;  // baseline to baseline
    };

    static constexpr int kMaxPixelSize = 256;

    /// The font found by fontconfig for Chinese interface text; made on first use and kept for
    /// the run. Never null: without any usable font it draws boxes.
    static std::shared_ptr<Font> defaultFont();
    /// A face from a font file; null with a log line when it cannot be read.
    static std::shared_ptr<Font> fromFile(const std::string& path, int faceIndex = 0);
    /// "" or "default": the default font; a path ending in .ttf, .ttc, .otf or .otc: that file;
    /// otherwise a family name matched by fontconfig. Fonts are cached by name.
    static std::shared_ptr<Font> named(const std::string& name);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The name the font was asked for by (its scene-file value).
    const std::string& name() const { return m_name; }
    /// The glyph for `c` at `pixelSize` (clamped to 1..kMaxPixelSize), rasterising it if needed.
    /// The reference stays valid until the font is destroyed.
    const Glyph& glyph(char32_t c, int pixelSize);
    Metrics metrics(int pixelSize);
    const GlyphAtlas& atlas() const { return m_atlas; }
    /// Glyphs rasterised so far (cache entries), for tests and the debug overlay.
    std::size_t cachedGlyphCount() const { return m_glyphs.size(); }
    bool hasGlyph(char32_t c, int pixelSize) const;

private:
    struct Face;
    Font(std::string name);
    bool addFace(const FontFile& file);
    int faceFor(char32_t c);
    Glyph rasterise(char32_t c, int pixelSize);
    Glyph replacementBox(int pixelSize);
    /// Copies a coverage bitmap into the atlas and records where it went (nothing when full).
    void place(Glyph& g, const std::uint8_t* coverage, int w, int h);

    static std::uint64_t key(char32_t c, int size) { return (std::uint64_t(c) << 16) | std::uint64_t(size); }

    std::string m_name;
    std::vector<std::unique_ptr<Face>> m_faces;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    std::unordered_map<int, Metrics> m_metrics;
    std::unordered_map<char32_t, int> m_faceOf;     // code point -> face index, -1 none
    std::unordered_set<char32_t> m_reportedMissing;
    GlyphAtlas m_atlas;
};

} // namespace engine::ui
