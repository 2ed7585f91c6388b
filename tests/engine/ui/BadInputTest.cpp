/*
 * Gives the UI values it cannot use as they stand, such as NaN, negative sizes, broken UTF-8 and
 * scene fields of the wrong type, and pins down the result of each. The first test walks a table
 * in which each case gets a fresh element with a rect and a label, changes it, runs a frame and
 * checks the outcome. The second parses a scene text with two bad fields and expects errors that
 * name both.
 */
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <functional>

namespace uitest {
namespace {

class BadInput : public UiTest {};

TEST_F(BadInput, BadValuesHaveADocumentedResultAndNeverCrash) {
    Canvas& c = canvas();
    const float nan = std::nanf("");
    struct Case {
        const char* what;
        // Runs before the frame and check after it, so a case covers the layout and drawing that
        // follow as well as the value itself.
        std::function<void(RectTransform&, Label&)> make;
        std::function<void(RectTransform&, Label&)> check;
    };
    // In the malformed text, "a" is followed by a cut-off sequence of two bytes, a stray FF and
    // "b". The cut-off pair counts as one replacement and the FF as another, which gives the
    // expected end of 4 characters. The literal is split before "b" because a hex escape would
    // otherwise take the letter as one more digit.
    const Case cases[] = {
        {"NaN anchors read as 0, logged once",
         [&](RectTransform& rt, Label&) { rt.setAnchorMin({nan, 0.5f}); },
         [&](RectTransform& rt, Label&) {
             EXPECT_EQ(rt.anchorMin().x, 0.0f);
             // A NaN that slipped past the setter would spread into the corners, so the computed
             // geometry is checked too.
             for (const Vec2& p : rt.worldCorners()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
             EXPECT_EQ(h.log().count("anchorMin is not a finite number"), 1);
         }},
        {"NaN pivot reads as 0.5",
         [&](RectTransform& rt, Label&) { rt.setPivot({nan, nan}); },
         [&](RectTransform& rt, Label&) { EXPECT_TRUE(near2(rt.pivot(), {0.5f, 0.5f})); }},
        {"zero size: the label still lays its text out, no wrapping",
         [&](RectTransform& rt, Label& l) { rt.setSizeDelta({0, 0}); l.text = "关卡"; },
         [&](RectTransform&, Label& l) { EXPECT_EQ(l.layout().lines.size(), 1u); EXPECT_EQ(l.layout().glyphs.size(), 2u); }},
        {"negative size: nothing is drawn or hit",
         [&](RectTransform& rt, Label& l) { rt.setSizeDelta({-50, 20}); l.text = "关卡"; },
         [&](RectTransform& rt, Label&) {
             // The negative width is kept, not raised to zero, so drawing and hit testing must
             // both leave such a rect out.
             EXPECT_LT(rt.rect().width, 0.0f);
             EXPECT_TRUE(ui->drawList().empty());
             EXPECT_TRUE(ui->raycast(h.runtime(), {400, 300}).empty());
         }},
        {"font size 0 or less draws nothing",
         [&](RectTransform&, Label& l) { l.text = "关卡"; l.fontSize = -4; },
         [&](RectTransform&, Label& l) { EXPECT_TRUE(l.layout().glyphs.empty()); EXPECT_TRUE(ui->drawList().empty()); }},
        {"malformed UTF-8 draws replacement glyphs",
         [&](RectTransform&, Label& l) { l.text = std::string("a\xE5\x85") + "\xFF" "b"; },
         [&](RectTransform&, Label& l) { EXPECT_EQ(l.layout().lines.at(0).endChar, 4u); }},
        {"a code point no font has: a box, one log line however many frames",
         [&](RectTransform&, Label& l) { l.text = "\xF3\xB0\x80\x81 \xF3\xB0\x80\x81"; }, // U+F0001, private use
         [&](RectTransform&, Label& l) {
             // With the frame run before the check, the label lives through four frames and still
             // logs once. The text has three characters but two glyphs, as the space between the
             // boxes yields none.
             h.frames(3);
             ASSERT_EQ(l.layout().glyphs.size(), 2u);
             EXPECT_TRUE(l.layout().glyphs[0].glyph->missing);
             EXPECT_GT(l.layout().glyphs[0].width, 0.0f);
             EXPECT_EQ(h.log().count("U+F0001"), 1);
         }},
        {"a huge font size is clamped",
         [&](RectTransform&, Label& l) { l.text = "A"; l.fontSize = 100000; },
         [&](RectTransform&, Label& l) { ASSERT_EQ(l.layout().glyphs.size(), 1u); EXPECT_LE(l.layout().glyphs[0].height, 300.0f); }},
        {"NaN screen size falls back to the default",
         [&](RectTransform&, Label&) { ui->setScreenSize({nan, 0}); },
         [&](RectTransform&, Label&) {
             // Each axis is handled separately: the NaN width takes the default width, while the
             // zero height is raised to 1.
             EXPECT_EQ(ui->screenSize().x, UiSystem::kDefaultScreenSize.x);
             EXPECT_EQ(ui->screenSize().y, 1.0f);
             // The screen size belongs to the shared UI system, so it is put back for whatever
             // runs next.
             ui->setScreenSize({800, 600});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The expected log counts are for one case alone, so lines from earlier cases must go.
        h.log().clear();
        SceneObject& o = h.scene().createObject(k.what, &c.object());
        auto* rt = o.addComponent<RectTransform>();
        rt->setSizeDelta({200, 50});
        auto* label = o.addComponent<Label>();
        label->fontSize = 20;
        k.make(*rt, *label);
        h.frames(1);
        k.check(*rt, *label);
        // Elements stay in the scene until the test ends. Left active, they would fill the draw
        // list that some cases expect to be empty.
        o.setActive(false);
    }
}

TEST_F(BadInput, SceneFileWithBadUiFieldsIsRejectedWithFieldNames) {
    const auto result = SceneDescription::parse(R"({"format": "sniper-scene", "version": 1, "name": "bad",
        "objects": [{"name": "B", "components": [
            {"type": "Button", "fields": {"onClick": [{"target": {"object": "nobody"}, "operation": "x"}]}},
            {"type": "Image", "fields": {"sprite": 5}}]}]})", "bad.json");
    // onClick aims at an object that the text does not define, and sprite is a number. Both names
    // must turn up in the errors, so parsing may not stop at the first bad field.
    EXPECT_FALSE(result.description);
    std::string all;
    for (const auto& e : result.errors) all += e + "\n";
    EXPECT_NE(all.find("onClick"), std::string::npos) << all;
    EXPECT_NE(all.find("sprite"), std::string::npos) << all;
}

} // namespace
} // namespace uitest
