/*
 * Paints finished pictures with words on them: buttons in three looks and a title banner. Shapes
 * are functions giving the signed distance to an edge, which `Picture::fill` turns into soft
 * coverage; taking the larger of two distances keeps only the area they share. Layers go on from
 * back to front, face, shading, rim and then words, so their order matters.
 */
#include "tools/artgen/WordArt.h"

#include "tools/artgen/Lettering.h"

#include <algorithm>

#include <cmath>

namespace artgen {

namespace {

constexpr Picture::Colour kGold{1, 0.85f, 0.3f, 1};

/// Signed distance to a box of half size (hx, hy) round (cx, cy) with corners rounded by r.
auto wordBox(float cx, float cy, float hx, float hy, float r) {
    return [=](float x, float y) {
        // Measures from the box shrunk by the radius; taking `r` off at the end grows it back with
        // round corners. `r` must not exceed `hx` or `hy`.
        const float qx = std::abs(x - cx) - (hx - r), qy = std::abs(y - cy) - (hy - r);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

template <class Shape>
auto wordRim(Shape shape, float width) {
    return [=](float x, float y) {
        const float d = shape(x, y);
        // Negative only between the edge and `width` inside it. For width 3, a point 1 pixel in
        // gives -1 and is painted; one 5 pixels in gives 2 and is not.
        return std::max(d, -d - width);
    };
}

/// Words with a soft dark edge round them, so they read on any face.
void outlinedWords(Picture& p, engine::ui::Font& font, const char* words, float cx, float cy, int size, float width,
                   Picture::Colour ink, float edge) {
    // Five see-through copies, to the four sides and once more down and right, so the edge is
    // heaviest there. They share the size and width limit of the words, so all shrink alike.
    const Picture::Colour shadow{0, 0, 0, 0.35f};
    for (const auto& [dx, dy] : {std::pair{-edge, 0.0f}, {edge, 0.0f}, {0.0f, -edge}, {0.0f, edge}, {edge, edge}})
        letter(p, font, words, cx + dx, cy + dy, size, width, shadow);
    letter(p, font, words, cx, cy, size, width, ink);
}

} // namespace

Picture wordButton(const WordPicture& button, const char* words, ButtonLook look, engine::ui::Font& font) {
    const float w = static_cast<float>(button.width), h = static_cast<float>(button.height);
    Picture p(button.width, button.height);
    // The box stops 4 pixels short of the picture's border. The radius is capped for low buttons:
    // at height 30 it is 11 instead of 16.
    const auto box = wordBox(w / 2, h / 2, w / 2 - 4, h / 2 - 4, std::min(16.0f, h / 2 - 4));
    const bool pressed = look == ButtonLook::Pressed, lit = look == ButtonLook::Highlighted;
    const Picture::Colour face = pressed ? Picture::Colour{0.11f, 0.14f, 0.1f, 0.96f}
                                 : lit   ? Picture::Colour{0.25f, 0.3f, 0.21f, 0.96f}
                                         : Picture::Colour{0.17f, 0.21f, 0.15f, 0.94f};
    p.fill(face, box);
    // The lighter upper half of the other bars; a pressed bar is lit from below instead.
    p.fill(Picture::Colour{1, 1, 1, 0.07f},
           [&](float x, float y) { return std::max(box(x, y), pressed ? h / 2 - y : y - h / 2); });
    p.fill(lit ? Picture::Colour{1, 0.93f, 0.62f, 1} : Picture::Colour{0.85f, 0.8f, 0.55f, pressed ? 0.7f : 1.0f},
           wordRim(box, lit ? 4.0f : 3.0f));
    const Picture::Colour ink = pressed ? Picture::Colour{0.86f, 0.86f, 0.82f, 1} : Picture::Colour{1, 1, 1, 1};
    // Pressed words sit 2 pixels lower, and the text keeps 20 pixels free at each end.
    outlinedWords(p, font, words, w / 2, h / 2 + (pressed ? 2.0f : 0.0f), button.fontSize, w - 40, ink, 1.5f);
    return p;
}

Picture titleBanner(const char* words, engine::ui::Font& font) {
    const float w = static_cast<float>(kTitleBanner.width), h = static_cast<float>(kTitleBanner.height);
    Picture p(kTitleBanner.width, kTitleBanner.height);
    p.fill(Picture::Colour{0.04f, 0.06f, 0.04f, 0.55f}, wordBox(w / 2, h / 2 - 6, w / 2 - 4, h / 2 - 14, 22));
    outlinedWords(p, font, words, w / 2, h / 2 - 12, kTitleBanner.fontSize, w - 80, kGold, 3.0f);
    // The box above ends at h - 20, so the rule runs just inside its lower edge.
    const float line = h - 22;
    p.line(70, line, w - 70, line, 3, kGold);
    // A cross-hair at each end of the rule. Its arms reach from 7 to 20 pixels, crossing the ring
    // at 13 and leaving the middle open for the red dot; the outermost point, 44 + 20 = 64, stops
    // short of the rule's start at 70.
    for (float cx : {44.0f, w - 44.0f}) {
        p.ring(cx, line, 13, 3, kGold);
        p.line(cx - 20, line, cx - 7, line, 2, kGold);
        p.line(cx + 7, line, cx + 20, line, 2, kGold);
        p.line(cx, line - 20, cx, line - 7, 2, kGold);
        p.line(cx, line + 7, cx, line + 20, 2, kGold);
        p.disc(cx, line, 2, Picture::Colour{0.95f, 0.15f, 0.1f, 1});
    }
    return p;
}

} // namespace artgen
