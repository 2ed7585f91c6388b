#pragma once

#include "engine/core/Vec.h"
#include "engine/render/DrawList2D.h"

namespace app {

/// Screen pixels from the top-left corner, y down.
using HostRect = engine::DrawList2D::Rect;

bool contains(const HostRect& rect, engine::Vec2 point);

/// Where the desktop host's dialog and adverts sit on a screen of `screen` pixels. One unit is
/// a pixel of a 720-pixel-high landscape screen, scaled with the shorter side, so the parts
/// keep their proportions from a small window to a large one.
struct HostLayout {
    explicit HostLayout(engine::Vec2 screen);

    engine::Vec2 screen;
    float unit;

    /// The banner strip along the bottom edge and its close button at its right end.
    HostRect banner() const;
    HostRect bannerClose() const;
    /// The full-screen card of an interstitial or a video, and its close button (top right).
    HostRect card() const;
    HostRect cardClose() const;
    /// The exit dialog in the middle and its two buttons, quit on the left.
    HostRect dialog() const;
    HostRect dialogQuit() const;
    HostRect dialogCancel() const;
    /// A toast box for text of `textSize` pixels, bottom centre, above the banner when it shows.
    HostRect toast(engine::Vec2 textSize, bool bannerShown) const;
    float toastTextWidth() const;
    /// The native icon card the game asked for: top-left corner and size in units, kept on screen.
    HostRect nativeIcon(int x, int y, int size) const;

    /// Font sizes in pixels.
    int bodyText() const;
    int titleText() const;
};

} // namespace app
