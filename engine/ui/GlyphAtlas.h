#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

/// Pages of rasterised glyphs: white pixels whose alpha is the glyph's coverage, packed in
/// shelves. A page grows (taller, then a new page) as glyphs arrive; every edit calls the
/// page's touch() so the renderer uploads it again. Main thread only.
class GlyphAtlas {
public:
    struct Slot {
        int page = 0;
        int x = 0, y = 0, width = 0, height = 0; // pixels from the page's top-left corner
    };

    static constexpr int kPageWidth = 1024;
    static constexpr int kFirstPageHeight = 256;
    static constexpr int kMaxPageHeight = 2048;

    explicit GlyphAtlas(std::string name);

    /// Room for a width × height picture; empty when it can never fit on a page.
    std::optional<Slot> allocate(int width, int height);
    /// Copies 8-bit coverage (rows `pitch` bytes apart) into the slot.
    void write(const Slot& slot, const std::uint8_t* coverage, int pitch);
    const std::shared_ptr<Texture>& page(int index) const { return m_pages[static_cast<std::size_t>(index)].texture; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }

    /// While held (the UI system holds it from its first quad of a frame to the frame's end),
    /// no page with glyphs on it changes size, since quads already added would sample with
    /// stale coordinates; a glyph that does not fit opens a new page instead (sized to hold
    /// it). Process-wide.
    static void holdSizes(bool hold);
    static bool sizesHeld();

private:
    struct Shelf {
        int y, height, used;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int bottom = 0; // first row below the last shelf
    };
    std::optional<Slot> place(int pageIndex, int width, int height);
    void addPage();

    std::string m_name;
    std::vector<Page> m_pages;
};

} // namespace engine::ui
