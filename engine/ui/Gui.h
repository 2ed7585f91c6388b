#pragma once

#include "engine/core/Vec.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextLayout.h"

#include <string_view>

namespace engine::ui {

class Font;
class UiSystem;

/// The immediate-mode GUI pass: components call it from onGui to draw over the frame, after
/// the retained UI. Rectangles are screen pixels from the top-left corner, y down. `color`
/// tints what follows until changed; it is opaque white at the start of every GUI pass.
/// Owned by the UI system; main thread only.
class Gui {
public:
    explicit Gui(UiSystem& system) : m_system(system) {}

    Color color = Color::white();

    /// Screen size in pixels.
    Vec2 screenSize() const;
    /// Draws the whole texture stretched over `screen`, tinted by `color` (null: `color` alone).
    void drawTexture(const DrawList2D::Rect& screen, const Texture* texture);
    void drawTexture(const DrawList2D::Rect& screen, const Texture* texture, Color tint);
    /// UTF-8 text in `screen` with the default font unless one is given; `fontSize` in pixels.
    void label(const DrawList2D::Rect& screen, std::string_view text, int fontSize = 14,
               TextAnchor alignment = TextAnchor::UpperLeft, Font* font = nullptr);

private:
    UiSystem& m_system;
    std::vector<char32_t> m_codePoints;
    TextLayout m_layout;
};

} // namespace engine::ui
