#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine::ui {

namespace {
bool g_sizesHeld = false;
constexpr int kPadding = 1; // clear pixels between glyphs so smooth sampling never bleeds
} // namespace

void GlyphAtlas::holdSizes(bool hold) { g_sizesHeld = hold; }
bool GlyphAtlas::sizesHeld() { return g_sizesHeld; }

GlyphAtlas::GlyphAtlas(std::string name) : m_name(std::move(name)) { addPage(); }

void GlyphAtlas::addPage() {
    Page p;
    p.texture = std::make_shared<Texture>(m_name + " page " + std::to_string(m_pages.size()), kPageWidth, kFirstPageHeight);
    m_pages.push_back(std::move(p));
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::place(int pageIndex, int width, int height) {
    Page& page = m_pages[static_cast<std::size_t>(pageIndex)];
    const int w = width + kPadding;
    const int h = height + kPadding;
    // The best shelf is the lowest one tall enough, so short glyphs do not waste tall rows.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (s.height >= h && s.used + w <= kPageWidth && (!best || s.height < best->height)) best = &s;
    if (best && best->height <= h + h / 2 + 2) {
        Slot slot{pageIndex, best->used, best->y, width, height};
        best->used += w;
        return slot;
    }
    int pageHeight = page.texture->height();
    // A page nothing was placed on yet has no quads sampling it: it may grow even while sizes
    // are held, so a glyph taller than a fresh page still finds room on the one opened for it.
    const bool held = g_sizesHeld && !page.shelves.empty();
    while (page.bottom + h > pageHeight) {
        if (held || pageHeight >= kMaxPageHeight) return std::nullopt;
        pageHeight = std::min(pageHeight * 2, kMaxPageHeight);
    }
    if (pageHeight != page.texture->height()) page.texture->resize(kPageWidth, pageHeight);
    page.shelves.push_back(Shelf{page.bottom, h, w});
    Slot slot{pageIndex, 0, page.bottom, width, height};
    page.bottom += h;
    return slot;
}

std::optional<GlyphAtlas::Slot> GlyphAtlas::allocate(int width, int height) {
    if (width <= 0 || height <= 0) return Slot{0, 0, 0, 0, 0};
    if (width + kPadding > kPageWidth || height + kPadding > kMaxPageHeight) {
        log::warning(cat("glyph atlas \"", m_name, "\": a ", width, "x", height, " glyph is larger than a page; not drawn"));
        return std::nullopt;
    }
    // Earlier pages first, so their gaps fill before another page opens.
    for (int i = 0; i < pageCount(); ++i)
        if (auto slot = place(i, width, height)) return slot;
    addPage();
    return place(pageCount() - 1, width, height);
}

void GlyphAtlas::write(const Slot& slot, const std::uint8_t* coverage, int pitch) {
    Texture& t = *page(slot.page);
    std::vector<std::uint8_t>& px = t.pixels();
    for (int row = 0; row < slot.height; ++row) {
        for (int col = 0; col < slot.width; ++col) {
            const auto at = (static_cast<std::size_t>(slot.y + row) * static_cast<std::size_t>(t.width()) +
                             static_cast<std::size_t>(slot.x + col)) * 4;
            px[at] = px[at + 1] = px[at + 2] = 255;
            px[at + 3] = coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch) + static_cast<std::size_t>(col)];
        }
    }
    t.touch();
}

} // namespace engine::ui
