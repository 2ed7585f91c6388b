// How the desktop host's parts look; what they do is in HostScreen.cpp.
#include "app/host/HostScreen.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Font.h"
#include "engine/ui/Gui.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

#include <cmath>
#include <string>

namespace app {

namespace {

using engine::Color;
using engine::ui::Gui;
using engine::ui::TextAnchor;

// Red, green, blue and opacity, each from 0 to 1. At 0.6 the backdrop darkens the game but leaves
// it visible.
constexpr Color kBackdrop{0, 0, 0, 0.6f};
constexpr Color kPanel{0.13f, 0.15f, 0.18f, 0.97f};
constexpr Color kButton{0.27f, 0.30f, 0.35f, 1};
constexpr Color kButtonHover{0.38f, 0.42f, 0.48f, 1};
constexpr Color kQuit{0.62f, 0.19f, 0.16f, 1};
constexpr Color kQuitHover{0.78f, 0.26f, 0.21f, 1};
constexpr Color kBanner{0.96f, 0.78f, 0.22f, 1};
constexpr Color kInterstitial{0.17f, 0.31f, 0.55f, 1};
constexpr Color kVideo{0.06f, 0.06f, 0.08f, 1};
constexpr Color kText{0.96f, 0.96f, 0.96f, 1};
constexpr Color kDarkText{0.1f, 0.1f, 0.1f, 1};
constexpr Color kBadge{0.1f, 0.1f, 0.1f, 0.75f};

// Scales the opacity a colour already has: the badge's 0.75 at half alpha becomes 0.375.
Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

void fill(Gui& gui, const HostRect& r, Color c) { gui.drawTexture(r, nullptr, c); }

// The four strips lie inside the rectangle, so an outline never grows the part. They overlap in
// the corners, where a translucent colour would look denser; the callers pass opaque ones.
void outline(Gui& gui, const HostRect& r, float width, Color c) {
    fill(gui, {r.x, r.y, r.width, width}, c);
    fill(gui, {r.x, r.y + r.height - width, r.width, width}, c);
    fill(gui, {r.x, r.y, width, r.height}, c);
    fill(gui, {r.x + r.width - width, r.y, width, r.height}, c);
}

void text(Gui& gui, const HostRect& r, std::string_view words, int size, Color c,
          TextAnchor anchor = TextAnchor::MiddleCenter) {
    gui.color = c;
    gui.label(r, words, size, anchor);
    // The label takes its colour from this shared GUI state, so it is set back to white to keep
    // the tint from reaching whatever is drawn next.
    gui.color = Color::white();
}

/// A button: a filled box, lighter under the mouse, outlined when keys have moved to it.
void button(Gui& gui, const HostRect& r, std::string_view words, int size, bool hover, bool focus, Color base,
            Color lit, float unit) {
    fill(gui, r, hover ? lit : base);
    // Scales with the screen but never gets thinner than two pixels, so the focus stays visible in
    // a small window.
    if (focus) outline(gui, r, std::max(2.0f, 3 * unit), kText);
    text(gui, r, words, size, kText);
}

/// The size the default font gives `words` wrapped at `width` pixels.
engine::Vec2 measure(std::string_view words, int size, float width) {
    // Kept between calls so that measuring a toast every frame can reuse the storage. Both are
    // overwritten by each call, so this must stay on one thread.
    static std::vector<char32_t> codes;
    static engine::ui::TextLayout laidOut;
    engine::ui::decodeUtf8(words, codes);
    engine::ui::TextSettings s;
    s.pixelSize = size;
    s.boxWidth = width;
    engine::ui::layoutText(*engine::ui::Font::defaultFont(), codes, s, laidOut);
    float widest = 0;
    for (const auto& line : laidOut.lines) widest = std::max(widest, line.width);
    // Rounded up so the box is never narrower than its text: 120.3 becomes 121.
    return {std::ceil(widest), std::ceil(laidOut.height)};
}

} // namespace

// Draws back to front: banner, icon, card, video, dialog, toast. This mirrors the order in which
// buttonAt lets parts answer, so a change to one needs the same change in the other. It only reads
// the state, and without a UI system it draws nothing.
void HostScreen::draw(engine::Runtime& runtime) {
    auto* ui = engine::ui::UiSystem::find(runtime);
    if (!ui) return;
    Gui& gui = ui->gui();
    const HostLayout l = layout();
    const float u = l.unit;
    const auto hovering = [&](Button b) {
        const auto r = area(b);
        // Being over the rectangle is not enough: buttonAt must agree, or a button covered by a
        // dialog would light up. The initial hover point of (-1, -1) lies outside every button.
        return r && contains(*r, m_hover) && buttonAt(m_hover) == b;
    };
    const auto closeButton = [&](Button b, Color base, Color lit) {
        if (const auto r = area(b)) button(gui, *r, "×", l.titleText(), hovering(b), false, base, lit, u);
    };

    if (m_banner) {
        const HostRect strip = l.banner();
        fill(gui, strip, kBanner);
        // Centred in the strip's height: (72 - 30) / 2 leaves 21 units above and below.
        const HostRect badge{strip.x + 14 * u, strip.y + (strip.height - 30 * u) / 2, 54 * u, 30 * u};
        fill(gui, badge, kBadge);
        text(gui, badge, m_texts.advert, l.bodyText() * 3 / 4, kText);
        // The words start 16 units after the badge, which is 14 + 54 + 16 = 84 units from the left
        // edge.
        text(gui, {badge.x + badge.width + 16 * u, strip.y, strip.width * 0.6f, strip.height}, m_texts.banner,
             l.bodyText(), kDarkText, TextAnchor::MiddleLeft);
        closeButton(Button::BannerClose, kBadge, kButton);
    }
    if (const auto icon = area(Button::NativeIcon)) {
        fill(gui, *icon, hovering(Button::NativeIcon) ? kButtonHover : kInterstitial);
        outline(gui, *icon, std::max(1.0f, 2 * u), kText);
        // The label grows with the icon, at a third of its height: 90 pixels give size 30, while a
        // tiny icon still gets 10.
        text(gui, *icon, m_texts.advert, std::max(10, static_cast<int>(icon->height / 3)), kText);
    }
    // Shared by the interstitial and both kinds of video. It dims the whole screen first, so when
    // a video runs over an interstitial the backdrop is laid down twice.
    const auto card = [&](Color colour, std::string_view caption, std::string_view detail) {
        fill(gui, {0, 0, l.screen.x, l.screen.y}, kBackdrop);
        const HostRect c = l.card();
        fill(gui, c, colour);
        const HostRect badge{c.x + 20 * u, c.y + 20 * u, 64 * u, 34 * u};
        fill(gui, badge, kBadge);
        text(gui, badge, m_texts.advert, l.bodyText() * 3 / 4, kText);
        text(gui, {c.x, c.y + c.height * 0.3f, c.width, 60 * u}, caption, l.titleText() * 3 / 2, kText);
        text(gui, {c.x, c.y + c.height * 0.3f + 80 * u, c.width, 50 * u}, detail, l.bodyText(), kText);
        closeButton(Button::CardClose, kBadge, kButton);
    };
    if (m_card) {
        const bool video = *m_card == Card::FullScreenVideo;
        card(video ? kVideo : kInterstitial, video ? m_texts.fullScreenVideo : m_texts.interstitial, m_texts.closeHint);
    }
    if (m_video) {
        // Rounded up, so the count runs 5, 4, 3, 2, 1: with 1.3 seconds left it reads 2.
        const int seconds = std::max(1, static_cast<int>(std::ceil(m_videoLeft)));
        const std::string countdown =
            std::string(m_texts.rewardBefore) + std::to_string(seconds) + std::string(m_texts.rewardAfter);
        card(kVideo, m_texts.rewardedVideo, countdown);
        const HostRect c = l.card();
        const HostRect bar{c.x + 60 * u, c.y + c.height - 60 * u, c.width - 120 * u, 10 * u};
        fill(gui, bar, kButton);
        // Grows as the video runs: with 1.5 of 5 seconds left, 1 - 0.3 fills 0.7 of the bar. The
        // clamp keeps the fill inside the bar.
        fill(gui, {bar.x, bar.y, bar.width * std::clamp(1 - m_videoLeft / kVideoSeconds, 0.0f, 1.0f), bar.height},
             kBanner);
    }
    if (m_exitDialog) {
        fill(gui, {0, 0, l.screen.x, l.screen.y}, kBackdrop);
        const HostRect d = l.dialog();
        fill(gui, d, kPanel);
        outline(gui, d, std::max(1.0f, 2 * u), kButton);
        // The title band ends 124 units below the dialog's top; the buttons start at 240 - 92 =
        // 148, so they do not meet.
        text(gui, {d.x, d.y + 24 * u, d.width, 100 * u}, m_texts.exitTitle, l.titleText(), kText);
        button(gui, l.dialogQuit(), m_texts.exitQuit, l.bodyText(), hovering(Button::Quit), m_focus == Button::Quit,
               kQuit, kQuitHover, u);
        button(gui, l.dialogCancel(), m_texts.exitCancel, l.bodyText(), hovering(Button::Cancel),
               m_focus == Button::Cancel, kButton, kButtonHover, u);
    }
    // Drawn last so that a toast stays readable over a dialog or card. After 1.9 of its 2 seconds
    // the alpha is 0.1 / 0.25 = 0.4.
    if (const std::string* words = toastText()) {
        // Fades out over its last quarter second.
        const float alpha = std::clamp((kToastSeconds - m_toastShown) / 0.25f, 0.0f, 1.0f);
        // Measured with the font size the label uses below; a different size there would no longer
        // fit the box.
        const engine::Vec2 size = measure(*words, l.bodyText(), l.toastTextWidth());
        const HostRect box = l.toast(size, m_banner);
        fill(gui, box, faded(kBadge, alpha));
        // Recovers the padding that HostLayout::toast added on both sides, so its value is kept in
        // one place.
        const float pad = (box.width - size.x) / 2;
        // The extra pixel gives the label slack, so a line that just fits is not wrapped again by
        // rounding.
        text(gui, {box.x + pad, box.y + (box.height - size.y) / 2, size.x + 1, size.y}, *words, l.bodyText(),
             faded(kText, alpha), TextAnchor::UpperCenter);
    }
}

} // namespace app
