#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>

namespace uitest {
namespace {

struct Utf8Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
    const Utf8Case cases[] = {
        {"ascii and Chinese", "A\xE5\x85\xB3", U"A\u5173"},
        {"four-byte character", "\xF0\x9F\x8E\xAF", U"\U0001F3AF"},
        {"stray continuation byte", "a\x80" "b", U"a\uFFFDb"},
        {"truncated at the end", "a\xE5\x85", U"a\uFFFD"},
        {"truncated before ascii", "\xE5" "b", U"\uFFFDb"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate half", "\xED\xA0\x80", U"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        {"invalid lead byte", "\xFF" "x", U"\uFFFDx"},
    };
    for (const Utf8Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto got = decodeUtf8(k.bytes);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), k.expected);
    }
    std::string back;
    for (char32_t c : U"A\u5173\U0001F3AF") if (c) appendUtf8(back, c);
    EXPECT_EQ(back, "A\xE5\x85\xB3\xF0\x9F\x8E\xAF");
}

std::u32string lineText(const std::vector<char32_t>& text, const TextLayout::Line& l) {
    return std::u32string(text.begin() + static_cast<long>(l.firstChar), text.begin() + static_cast<long>(l.endChar));
}

TEST(Utf8, TypingCountsSixteenBitUnitsAndNeverSplitsACharacter) {
    // "瞄" is one unit, "😀" (beyond the basic plane) two, a stray byte one replacement.
    const std::string text = "a瞄\xF0\x9F\x98\x80" "b\xFF";
    EXPECT_EQ(utf16Length(text), 6u);
    struct Case {
        std::size_t units;
        std::string prefix;
    };
    const Case cases[] = {
        {0, ""},
        {1, "a"},
        {2, "a瞄"},
        {3, "a瞄"}, // half of the pair: held back until the whole character is typed
        {4, "a瞄\xF0\x9F\x98\x80"},
        {5, "a瞄\xF0\x9F\x98\x80" "b"},
        {6, "a瞄\xF0\x9F\x98\x80" "b\xEF\xBF\xBD"},
        {99, "a瞄\xF0\x9F\x98\x80" "b\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16Prefix(text, c.units), c.prefix) << c.units;
    // A briefing of 40 Chinese characters is 40 units, as the typing effect counts it.
    std::string briefing;
    for (int i = 0; i < 40; ++i) briefing += "打";
    EXPECT_EQ(utf16Length(briefing), 40u);
}

TEST(TextLayoutTest, ChineseBreaksBetweenAnyCharactersLatinAtSpaces) {
    Font& font = *Font::defaultFont();
    const float em = font.glyph(U'\u5173', 20).advance;
    ASSERT_GT(em, 10.0f) << "the default font must carry Chinese glyphs";
    TextSettings s;
    s.pixelSize = 20;
    s.boxWidth = em * 4.5f;
    TextLayout out;

    const auto chinese = decodeUtf8("敌人在八百米外的屋顶上");
    layoutText(font, chinese, s, out);
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(lineText(chinese, out.lines[0]), U"敌人在八");
    EXPECT_EQ(lineText(chinese, out.lines[1]), U"百米外的");
    EXPECT_EQ(lineText(chinese, out.lines[2]), U"屋顶上");
    // "，" may not open a line: "八" moves down with it.
    const auto comma = decodeUtf8("敌人在八，请瞄准头部");
    layoutText(font, comma, s, out);
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(lineText(comma, out.lines[0]), U"敌人在");
    EXPECT_EQ(lineText(comma, out.lines[1]), U"八，请瞄");
    EXPECT_EQ(lineText(comma, out.lines[2]), U"准头部");

    s.boxWidth = font.glyph(U'x', 20).advance * 12;
    const auto latin = decodeUtf8("kill the leader now\nnext");
    layoutText(font, latin, s, out);
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(lineText(latin, out.lines[0]), U"kill the ");
    EXPECT_EQ(lineText(latin, out.lines[1]), U"leader now");
    EXPECT_EQ(lineText(latin, out.lines[2]), U"next");
    for (const auto& l : out.lines) EXPECT_LE(l.width, s.boxWidth);

    // A word wider than the box breaks inside; line spacing spreads the lines.
    s.boxWidth = font.glyph(U'x', 20).advance * 3;
    const auto word = decodeUtf8("xxxxxxx");
    layoutText(font, word, s, out);
    EXPECT_EQ(out.lines.size(), 3u);
    const float single = out.height;
    s.lineSpacing = 2;
    layoutText(font, word, s, out);
    EXPECT_NEAR(out.height - single, 2 * font.metrics(20).lineHeight, 1.0f);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    Font& font = *Font::defaultFont();
    const auto text = decodeUtf8("关卡");
    TextSettings s;
    s.pixelSize = 24;
    s.boxWidth = 300;
    s.boxHeight = 100;
    TextLayout out;
    s.alignment = TextAnchor::UpperLeft;
    layoutText(font, text, s, out);
    const float leftX = out.glyphs.front().x;
    const float topY = out.glyphs.front().y;
    s.alignment = TextAnchor::MiddleCenter;
    layoutText(font, text, s, out);
    EXPECT_NEAR(out.glyphs.front().x - leftX, (300 - out.lines[0].width) / 2, 1.0f);
    EXPECT_NEAR(out.glyphs.front().y - topY, (100 - out.height) / 2, 1.0f);
    s.alignment = TextAnchor::LowerRight;
    layoutText(font, text, s, out);
    EXPECT_NEAR(out.glyphs.front().x - leftX, 300 - out.lines[0].width, 1.0f);
    EXPECT_NEAR(out.glyphs.front().y - topY, 100 - out.height, 1.0f);
}

class LabelDrawing : public UiTest {};

TEST_F(LabelDrawing, ChineseLabelGlyphsAreRasterisedIntoTheAtlasAndDrawn) {
    Canvas& c = canvas();
    RectTransform& rt = element(c.object(), "Desc", {10, 10}, {200, 100});
    Label& label = with<Label>(rt);
    label.text = "瞄准头部";
    label.fontSize = 30;
    label.color = {1, 0, 0, 1};
    h.frames(1);

    Font& font = label.activeFont();
    const DrawList2D& list = ui->drawList();
    ASSERT_EQ(list.vertices().size(), 16u) << "four glyph quads";
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].texture, font.atlas().page(0).get());
    EXPECT_EQ(list.vertices()[0].rgba, DrawList2D::packColor({1, 0, 0, 1}));
    // Each glyph's atlas area holds coverage, and the quads sit inside the label's rectangle
    // (screen y down: the label spans y 490..590).
    const Texture& page = *font.atlas().page(0);
    for (char32_t ch : decodeUtf8(label.text)) {
        ASSERT_TRUE(font.hasGlyph(ch, 30));
        const Font::Glyph& g = font.glyph(ch, 30);
        int covered = 0;
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
                covered += page.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width()) + static_cast<std::size_t>(x)) * 4 + 3] > 128;
        EXPECT_GT(covered, 20) << "glyph U+" << std::hex << static_cast<unsigned>(ch);
    }
    for (const auto& v : list.vertices()) {
        EXPECT_GE(v.x, 10.0f);
        EXPECT_LE(v.x, 210.0f);
        EXPECT_GE(v.y, 490.0f);
        EXPECT_LE(v.y, 590.0f);
    }
    // Cached glyphs are not rasterised again.
    const std::size_t cached = font.cachedGlyphCount();
    h.frames(3);
    EXPECT_EQ(font.cachedGlyphCount(), cached);
}

TEST_F(LabelDrawing, ScaledCanvasRasterisesAtTheOnScreenSize) {
    ui->setScreenSize({1600, 1200});
    Canvas& c = canvas();
    c.scaleMode = CanvasScaleMode::ScaleWithScreenSize; // 800 × 600 reference: two pixels a unit
    RectTransform& rt = element(c.object(), "Title", {0, 0}, {300, 60});
    Label& label = with<Label>(rt);
    label.text = "暂停";
    label.fontSize = 20;
    h.frames(1);
    EXPECT_TRUE(label.activeFont().hasGlyph(U'\u6682', 40));
}

TEST(GlyphAtlasTest, GrowsBetweenFramesAndOpensAPageWhileSizesAreHeld) {
    GlyphAtlas atlas("test");
    const int first = atlas.page(0)->height();
    std::vector<std::uint8_t> ink(100 * 100, 255);
    for (int i = 0; i < 30; ++i) {
        auto slot = atlas.allocate(100, 100);
        ASSERT_TRUE(slot);
        atlas.write(*slot, ink.data(), 100);
    }
    EXPECT_GT(atlas.page(0)->height(), first);
    EXPECT_EQ(atlas.pageCount(), 1);
    const auto version = atlas.page(0)->version();
    atlas.write(*atlas.allocate(10, 10), ink.data(), 10);
    EXPECT_GT(atlas.page(0)->version(), version) << "edits touch the texture";

    GlyphAtlas::holdSizes(true);
    const int held = atlas.page(0)->height();
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(atlas.allocate(100, 100));
    GlyphAtlas::holdSizes(false);
    EXPECT_EQ(atlas.page(0)->height(), held);
    EXPECT_GT(atlas.pageCount(), 1);
    EXPECT_FALSE(atlas.allocate(5000, 10)) << "larger than any page";
}

// The largest text size gives glyphs taller than a fresh page. One first asked for during the
// draw (the GUI pass holds page sizes) must still get room: its font caches it for good, so a
// refused slot would leave that character invisible for the rest of the run.
TEST(GlyphAtlasTest, AGlyphTallerThanAFreshPageFitsWhileSizesAreHeld) {
    GlyphAtlas atlas("test");
    std::vector<std::uint8_t> ink(100 * 100, 255);
    atlas.write(*atlas.allocate(100, 100), ink.data(), 100);
    const int used = atlas.page(0)->height();
    GlyphAtlas::holdSizes(true);
    const int tall = GlyphAtlas::kFirstPageHeight + 50;
    const auto slot = atlas.allocate(200, tall);
    GlyphAtlas::holdSizes(false);
    EXPECT_EQ(atlas.page(0)->height(), used) << "the page already drawn from keeps its size";
    EXPECT_TRUE(slot);
    if (slot) {
        EXPECT_NE(slot->page, 0);
        EXPECT_GE(atlas.page(slot->page)->height(), slot->y + tall);
    }

    // The same through a font: a bar at the largest size is taller than a fresh page (with
    // the installed fonts here); it is drawable, not cached as empty.
    GlyphAtlas::holdSizes(true);
    const Font::Glyph& g = Font::defaultFont()->glyph(U'|', Font::kMaxPixelSize);
    GlyphAtlas::holdSizes(false);
    EXPECT_GT(g.width, 0);
    EXPECT_GT(g.height, 0);
}

} // namespace
} // namespace uitest
