/*
 * Keeps the pixel buffer at exactly width * height * 4 bytes, whichever constructor or resize set
 * the size.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// A negative size would turn into a huge one when cast to size_t.
int atLeastZero(int v) { return v < 0 ? 0 : v; }
} // namespace

Texture::Texture(std::string name, int width, int height)
    : m_name(std::move(name)), m_width(atLeastZero(width)), m_height(atLeastZero(height)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0) {}

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : m_name(std::move(name)), m_width(atLeastZero(width)), m_height(atLeastZero(height)), m_pixels(std::move(rgba)) {
    // Pixels that do not match the size are cut or padded with clear pixels, never read past.
    m_pixels.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0);
}

// Builds a new buffer because the row length changes. Going from 4x4 to 6x2 copies 2 rows of 16
// bytes each to offsets 0 and 24.
void Texture::resize(int width, int height) {
    width = atLeastZero(width);
    height = atLeastZero(height);
    std::vector<std::uint8_t> next(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    const int rows = std::min(height, m_height);
    const auto rowBytes = static_cast<std::size_t>(std::min(width, m_width)) * 4;
    // With a width of 0 one of the buffers is empty and must not be indexed, hence the rowBytes
    // test.
    for (int y = 0; rowBytes > 0 && y < rows; ++y)
        std::memcpy(&next[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4],
                    &m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) * 4], rowBytes);
    m_pixels.swap(next);
    m_width = width;
    m_height = height;
    touch();
}

} // namespace engine
