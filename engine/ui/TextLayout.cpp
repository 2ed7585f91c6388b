/*
 * Turns a run of code points into lines and positioned glyph rectangles. The first pass only
 * measures: it walks the text once, remembers the latest allowed break and records each line's
 * range and visible width. The second pass needs all the lines, because the vertical start depends
 * on the block's height and the horizontal start on each line's width. Both passes must measure
 * spaces and tabs alike, or the alignment would not match the placed glyphs.
 */
#include "engine/ui/TextLayout.h"

#include <cmath>

namespace engine::ui {

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

namespace {

/// Punctuation that must not open a line.
bool mayNotStartLine(char32_t c) {
    switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1B: case 0xFF1A:
    case 0xFF09: case 0x300D: case 0x300F: case 0x3011: case 0x201D: case 0x2019: case 0x2026:
    case ',': case '.': case '!': case '?': case ';': case ':': case ')':
        return true;
    default:
        return false;
    }
}

// '\n' is left out because layoutText handles it before asking. All three kinds are measured with
// the plain space glyph, a tab counting as four.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

} // namespace

void layoutText(Font& font, std::span<const char32_t> text, const TextSettings& s, TextLayout& out) {
    out.clear();
    if (s.pixelSize <= 0 || text.empty()) return;
    const int size = s.pixelSize > Font::kMaxPixelSize ? Font::kMaxPixelSize : s.pixelSize;
    const Font::Metrics m = font.metrics(size);
    // A zero, negative or non-finite box width turns wrapping off, leaving "\n" as the only line
    // break.
    const bool wrap = s.wrap && s.boxWidth > 0 && std::isfinite(s.boxWidth);
    const float spacing = std::isfinite(s.lineSpacing) ? s.lineSpacing : 1.0f;

    // Pass 1: line ranges. `breakAt` is the best place to end the line so far: the first
    // character of the next line, with `breakWidth` the width of what stays before it.
    std::size_t lineStart = 0;
    float width = 0;          // pen advance of the line so far
    float inkWidth = 0;       // the same without trailing spaces
    // A break counts only when it is greater than lineStart, so 0 also serves as "none yet".
    std::size_t breakAt = 0;
    float breakWidth = 0;
    // `end` and `nextStart` differ when characters between two lines, such as the "\n", belong to
    // neither.
    auto endLine = [&](std::size_t end, float w, std::size_t nextStart) {
        out.lines.push_back({lineStart, end, w});
        lineStart = nextStart;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == '\n') {
            endLine(i, inkWidth, i + 1);
            width = inkWidth = 0;
            breakAt = 0;
            continue;
        }
        const float advance = font.glyph(isSpace(c) ? char32_t(' ') : c, size).advance * (c == '\t' ? 4.0f : 1.0f);
        if (wrap && i > lineStart) {
            const char32_t prev = text[i - 1];
            if (isSpace(c) && !isSpace(prev)) {
                breakAt = i; // spaces from here on go to the end of this line
                breakWidth = inkWidth;
            } else if (!isSpace(c) && (isSpace(prev) || ((isCjk(prev) || isCjk(c)) && !mayNotStartLine(c)))) {
                breakAt = i;
                breakWidth = inkWidth;
            }
        }
        // Spaces never trigger a wrap; they hang past the edge. Requiring i > lineStart gives
        // every wrapped line at least one character, even in a box narrower than a glyph. Example:
        // box 50, all advances 10, "abc def". At 'e' the width would be 60, so the line ends at
        // breakAt 4 with width 30, and 'd' is carried over with width 10.
        if (wrap && !isSpace(c) && width + advance > s.boxWidth && i > lineStart) {
            if (breakAt > lineStart) {
                std::size_t next = breakAt;
                while (next < text.size() && isSpace(text[next])) ++next;
                endLine(breakAt, breakWidth, next);
            } else {
                endLine(i, inkWidth, i); // a word wider than the box breaks inside
            }
            // Re-measure the carried-over part of the line.
            width = inkWidth = 0;
            // The carried part holds no spaces, since a space would have moved breakAt past it.
            // Raw glyph advances are therefore enough, and inkWidth equals width.
            for (std::size_t j = lineStart; j < i; ++j) width += font.glyph(text[j], size).advance;
            inkWidth = width;
            breakAt = 0;
        }
        width += advance;
        if (!isSpace(c)) inkWidth = width;
    }
    // Runs for any non-empty text, so there is at least one line, and "a\n" yields a second, empty
    // one.
    endLine(text.size(), inkWidth, text.size());

    // Pass 2: place the glyphs.
    const float step = m.lineHeight * spacing;
    const auto lineCount = static_cast<float>(out.lines.size());
    // Steps separate baselines, so only the outer edges add ascender and descender: three lines
    // with step 20, ascender 15 and descender 5 are 60 high.
    out.height = (lineCount - 1.0f) * step + m.ascender + m.descender;
    // Relies on TextAnchor listing rows of three: MiddleRight is 5, giving column 2 and row 1.
    const int column = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    float top = 0;
    if (row == 1) top = (s.boxHeight - out.height) * 0.5f;
    else if (row == 2) top = s.boxHeight - out.height;
    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        const TextLayout::Line& line = out.lines[li];
        float pen = 0;
        // Negative when the line is wider than the box: 130 in 100 starts at -15 and overflows
        // equally on both sides.
        if (column == 1) pen = (s.boxWidth - line.width) * 0.5f;
        else if (column == 2) pen = s.boxWidth - line.width;
        pen = std::round(pen);
        const float baseline = std::round(top + static_cast<float>(li) * step + m.ascender);
        for (std::size_t i = line.firstChar; i < line.endChar; ++i) {
            const char32_t c = text[i];
            const Font::Glyph& g = font.glyph(isSpace(c) ? char32_t(' ') : c, size);
            // Glyphs without a bitmap area, such as spaces, place nothing but still move the pen
            // below.
            if (g.width > 0 && g.height > 0)
                out.glyphs.push_back({pen + g.bearingX, baseline - g.bearingY, static_cast<float>(g.width),
                                      static_cast<float>(g.height), &g});
            pen += g.advance * (c == '\t' ? 4.0f : 1.0f);
        }
    }
}

} // namespace engine::ui
