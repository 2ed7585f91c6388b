/*
 * Turns a screen size into the pixel rectangles and font sizes of the host's parts. The
 * constructor fixes one scale factor, and the methods compute from it and the size on every call,
 * placing inner parts relative to the rectangle around them. Nothing is cached, so drawing and hit
 * testing agree as long as both start from the same size.
 */
#include "app/host/HostLayout.h"

#include <algorithm>

#include <cmath>

namespace app {

// Left and top edges count as inside, right and bottom as outside, so two rectangles that share an
// edge never both claim a point, and one of zero width or height holds none.
bool contains(const HostRect& r, engine::Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// Sizes below 1 are raised to 1, so the unit is never zero. It is computed from the raised
// `screen`, which must therefore stay declared before `unit`. 1920 x 1080 gives 1.5.
HostLayout::HostLayout(engine::Vec2 size)
    : screen{std::max(size.x, 1.0f), std::max(size.y, 1.0f)}, unit(std::min(screen.x, screen.y) / 720.0f) {}

HostRect HostLayout::banner() const {
    const float height = 72 * unit;
    return {0, screen.y - height, screen.x, height};
}

HostRect HostLayout::bannerClose() const {
    const HostRect b = banner();
    const float side = 44 * unit;
    return {b.x + b.width - side - 14 * unit, b.y + (b.height - side) / 2, side, side};
}

HostRect HostLayout::card() const {
    const float margin = 36 * unit;
    return {margin, margin, screen.x - 2 * margin, screen.y - 2 * margin};
}

HostRect HostLayout::cardClose() const {
    const HostRect c = card();
    const float side = 56 * unit;
    return {c.x + c.width - side - 16 * unit, c.y + 16 * unit, side, side};
}

HostRect HostLayout::dialog() const {
    const float width = std::min(520 * unit, screen.x - 20 * unit);
    const float height = 240 * unit;
    return {(screen.x - width) / 2, (screen.y - height) / 2, width, height};
}

HostRect HostLayout::dialogQuit() const {
    const HostRect d = dialog();
    // Three gaps of 28 units: left, between and right. A 520-unit dialog leaves (520 - 84) / 2 =
    // 218 for each button.
    const float width = (d.width - 3 * 28 * unit) / 2;
    return {d.x + 28 * unit, d.y + d.height - 92 * unit, width, 64 * unit};
}

HostRect HostLayout::dialogCancel() const {
    HostRect r = dialogQuit();
    r.x += r.width + 28 * unit;
    return r;
}

float HostLayout::toastTextWidth() const { return std::min(screen.x * 0.8f, 760 * unit); }

HostRect HostLayout::toast(engine::Vec2 text, bool bannerShown) const {
    const float pad = 18 * unit;
    const float width = text.x + 2 * pad;
    const float height = text.y + 2 * pad;
    const float bottom = screen.y - (bannerShown ? banner().height : 0) - 48 * unit;
    return {(screen.x - width) / 2, bottom - height, width, height};
}

HostRect HostLayout::nativeIcon(int x, int y, int size) const {
    // The side is settled first because the limits for left and top depend on it.
    const float side = std::clamp(static_cast<float>(size) * unit, 24 * unit, screen.y / 2);
    // On a tall, narrow screen half the height can exceed the width; the inner max then keeps the
    // upper limit from falling below the lower, which clamp requires.
    const float left = std::clamp(static_cast<float>(x) * unit, 0.0f, std::max(0.0f, screen.x - side));
    const float top = std::clamp(static_cast<float>(y) * unit, 0.0f, std::max(0.0f, screen.y - side));
    return {left, top, side, side};
}

// The floor keeps text readable in small windows: at unit 0.25 the scaled size would be 6, so 10
// is used.
int HostLayout::bodyText() const { return std::max(10, static_cast<int>(std::lround(24 * unit))); }
int HostLayout::titleText() const { return std::max(12, static_cast<int>(std::lround(34 * unit))); }

} // namespace app
