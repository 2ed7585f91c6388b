/*
 * Rasterises glyphs through FreeType and caches them for drawing from an atlas. A request to
 * glyph() clamps the size and checks the cache; on a miss, rasterise() asks faceFor() for a face,
 * sets that face's size, renders, and lets place() copy the coverage into the atlas. Code points
 * without a usable glyph share one box per size. Faces are only ever appended, so the indices
 * remembered in m_faceOf stay valid.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/ui/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>

namespace engine::ui {

namespace {

// Started once, on first use. A failure is remembered as null and not retried; addFace() then
// refuses every new face.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            log::error("FreeType did not start; labels show boxes");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

int clampSize(int pixelSize) { return std::clamp(pixelSize, 1, Font::kMaxPixelSize); }

std::string hexOf(char32_t c) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    // Starts at four digits and widens as needed: 0x4E2D gives "U+4E2D", while 0x1F600 has a bit
    // above the fourth digit, so shift becomes 16 and the result is "U+1F600".
    int shift = 12;
    while (shift < 28 && (c >> (shift + 4)) != 0) shift += 4;
    for (; shift >= 0; shift -= 4) s.push_back(digits[(c >> shift) & 0xF]);
    return "U+" + s;
}

bool endsWithFontExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // The unsigned char parameter matters: tolower is undefined for negative values, which
    // non-ASCII bytes can be as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return ext == ".ttf" || ext == ".ttc" || ext == ".otf" || ext == ".otc";
}

} // namespace

// Owns one FreeType face. The pixel size is state of that face, shared by all glyphs loaded from
// it, so setSize() must come before each load or metrics read.
struct Font::Face {
    FT_Face face = nullptr;
    FontFile file;
    int currentSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    bool setSize(int size) {
        // Skips FreeType when the size is unchanged. The initial 0 matches no request because
        // callers clamp to at least 1.
        if (currentSize == size) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
        currentSize = size;
        return true;
    }
};

Font::Font(std::string name) : m_name(std::move(name)), m_atlas("glyphs of " + m_name) {}
Font::~Font() = default;

bool Font::addFace(const FontFile& file) {
    // A face already present counts as success, which lets faceFor() go on to look it up.
    for (const auto& f : m_faces)
        if (f->file.path == file.path && f->file.faceIndex == file.faceIndex) return true;
    if (!library()) return false;
    auto face = std::make_unique<Face>();
    face->file = file;
    if (FT_New_Face(library(), file.path.c_str(), file.faceIndex, &face->face) != 0) {
        // Keeps the destructor from releasing a face that was never opened.
        face->face = nullptr;
        log::error(cat("font file \"", file.path, "\" face ", file.faceIndex, " could not be read"));
        return false;
    }
    m_faces.push_back(std::move(face));
    return true;
}

std::shared_ptr<Font> Font::defaultFont() {
    static const std::shared_ptr<Font> font = [] {
        std::shared_ptr<Font> f(new Font("default"));
        if (auto file = fontLocator::chinese()) f->addFace(*file);
        return f;
    }();
    return font;
}

std::shared_ptr<Font> Font::fromFile(const std::string& path, int faceIndex) {
    std::shared_ptr<Font> f(new Font(path));
    if (!f->addFace(FontFile{path, faceIndex})) return nullptr;
    return f;
}

std::shared_ptr<Font> Font::named(const std::string& name) {
    if (name.empty() || name == "default") return defaultFont();
    static std::map<std::string, std::shared_ptr<Font>> cache;
    // The cache holds a shared pointer, so a named font and its atlas live on after the last label
    // lets go of them.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Font> font;
    if (endsWithFontExtension(name)) {
        font = fromFile(name);
    } else if (auto file = fontLocator::family(name)) {
        font = std::shared_ptr<Font>(new Font(name));
        font->addFace(*file);
    }
    if (!font) {
        log::error(cat("font \"", name, "\" not found; the default font is used"));
        return defaultFont();
    }
    cache.emplace(name, font);
    return font;
}

// Tries faces in the order they were added, so the primary face wins whenever it has the glyph.
// FreeType's glyph index 0 means the face lacks the character.
int Font::faceFor(char32_t c) {
    if (auto it = m_faceOf.find(c); it != m_faceOf.end()) return it->second;
    int found = -1;
    for (std::size_t i = 0; i < m_faces.size() && found < 0; ++i)
        if (FT_Get_Char_Index(m_faces[i]->face, c) != 0) found = static_cast<int>(i);
    if (found < 0) {
        // Per-glyph fallback: any installed font that has it joins this font's faces.
        if (auto file = fontLocator::covering(c); file && addFace(*file)) {
            for (std::size_t i = 0; i < m_faces.size(); ++i)
                if (m_faces[i]->file.path == file->path && m_faces[i]->file.faceIndex == file->faceIndex &&
                    FT_Get_Char_Index(m_faces[i]->face, c) != 0)
                    found = static_cast<int>(i);
        }
    }
    // A miss is stored too, as -1, so the search through installed fonts runs once per code point.
    m_faceOf.emplace(c, found);
    return found;
}

bool Font::hasGlyph(char32_t c, int pixelSize) const { return m_glyphs.count(key(c, clampSize(pixelSize))) != 0; }

Font::Metrics Font::metrics(int pixelSize) {
    const int size = clampSize(pixelSize);
    if (auto it = m_metrics.find(size); it != m_metrics.end()) return it->second;
    // Estimates for a font without a usable primary face: size 20 gives 16 up, 4 down and a line
    // height of 24.
    Metrics m{static_cast<float>(size) * 0.8f, static_cast<float>(size) * 0.2f, static_cast<float>(size) * 1.2f};
    if (!m_faces.empty() && m_faces[0]->setSize(size)) {
        const FT_Size_Metrics& sm = m_faces[0]->face->size->metrics;
        // FreeType gives these in 1/64 pixel, so 1216 means 19 pixels. Its descender is negative
        // below the baseline, hence the sign change.
        m.ascender = static_cast<float>(sm.ascender) / 64.0f;
        m.descender = -static_cast<float>(sm.descender) / 64.0f;
        m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    }
    m_metrics.emplace(size, m);
    return m;
}

const Font::Glyph& Font::glyph(char32_t c, int pixelSize) {
    const int size = clampSize(pixelSize);
    if (auto it = m_glyphs.find(key(c, size)); it != m_glyphs.end()) return it->second;
    // Rasterising may itself add the shared box to m_glyphs. References handed out earlier survive
    // that, because unordered_map does not move its elements when it grows.
    return m_glyphs.emplace(key(c, size), rasterise(c, size)).first->second;
}

void Font::place(Glyph& g, const std::uint8_t* coverage, int w, int h) {
    const auto slot = m_atlas.allocate(w, h);
    // With no room the glyph keeps zero width and height, but its advance still spaces the text.
    if (!slot) return;
    m_atlas.write(*slot, coverage, w);
    g.page = slot->page;
    g.x = slot->x;
    g.y = slot->y;
    g.width = w;
    g.height = h;
}

Font::Glyph Font::replacementBox(int size) {
    if (auto it = m_glyphs.find(key(0xFFFFFFFFu >> 11, size)); it != m_glyphs.end()) return it->second;
    Glyph g;
    g.missing = true;
    // At size 32 the box is 18 by 22 pixels with a 2 pixel outline, and the pen moves 24.4. The
    // minimums keep tiny sizes from giving an empty picture.
    const int w = std::max(2, static_cast<int>(std::lround(size * 0.55f)));
    const int h = std::max(2, static_cast<int>(std::lround(size * 0.7f)));
    const int line = std::max(1, size / 16);
    std::vector<std::uint8_t> box(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < line || y < line || x >= w - line || y >= h - line) box[static_cast<std::size_t>(y * w + x)] = 255;
    place(g, box.data(), w, h);
    g.bearingX = static_cast<float>(size) * 0.1f;
    g.bearingY = static_cast<float>(h);
    g.advance = static_cast<float>(w) + static_cast<float>(size) * 0.2f;
    // Cached under a key no code point uses (above U+10FFFF).
    m_glyphs.emplace(key(0xFFFFFFFFu >> 11, size), g);
    return g;
}

Font::Glyph Font::rasterise(char32_t c, int size) {
    Glyph g;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return g; // control characters take no room
    const int faceIndex = faceFor(c);
    if (faceIndex < 0) {
        // Keyed by code point alone, so asking for the same character at another size logs nothing
        // more.
        if (m_reportedMissing.insert(c).second)
            log::warning(cat("font \"", m_name, "\": no installed font has a glyph for ", hexOf(c), "; drawn as a box"));
        return replacementBox(size);
    }
    Face& face = *m_faces[static_cast<std::size_t>(faceIndex)];
    if (!face.setSize(size) || FT_Load_Char(face.face, c, FT_LOAD_RENDER) != 0) {
        if (m_reportedMissing.insert(c).second)
            log::warning(cat("font \"", m_name, "\": glyph ", hexOf(c), " could not be rendered; drawn as a box"));
        return replacementBox(size);
    }
    const FT_GlyphSlot slot = face.face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.bearingX = static_cast<float>(slot->bitmap_left);
    g.bearingY = static_cast<float>(slot->bitmap_top);
    // Set before the bitmap is examined, so a space, which has no pixels, still moves the pen. The
    // value is in 1/64 pixel: 832 gives 13.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const int w = static_cast<int>(bm.width);
    const int h = static_cast<int>(bm.rows);
    if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        // Rows may run bottom-up (negative pitch); walk them top-down either way.
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            const unsigned char* src = bm.pitch >= 0 ? bm.buffer + y * bm.pitch : bm.buffer + (h - 1 - y) * (-bm.pitch);
            std::copy(src, src + w, rows.begin() + y * w);
        }
        place(g, rows.data(), w, h);
    }
    return g;
}

} // namespace engine::ui
