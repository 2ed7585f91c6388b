#pragma once

#include "engine/core/Vec.h"
#include "engine/render/UniqueId.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Pixels in memory, RGBA 8 bits per channel, rows top to bottom. The renderer uploads a
/// texture when it first draws it and again whenever `version()` has changed since, so code
/// that edits pixels (the glyph atlas) calls `touch()` afterwards. Main thread only.
class Texture {
public:
    Texture(std::string name, int width, int height);
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    const std::string& name() const { return m_name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    std::vector<std::uint8_t>& pixels() { return m_pixels; }
    /// Grows or shrinks the picture, keeping the overlapping top-left part; new pixels are clear.
    void resize(int width, int height);
    void touch() { ++m_version; }
    std::uint64_t version() const { return m_version; }
    /// Unique per texture object for the life of the process (copies get their own); the
    /// renderer keys its uploads by it, since an address can be reused after a texture dies.
    std::uint64_t id() const { return m_id.value(); }
    /// Smooth (bilinear) sampling; off gives the nearest pixel.
    bool smooth = true;
    /// A stand-in made by the loaders when a picture is missing or broken.
    bool placeholder = false;

private:
    std::string m_name;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    std::uint64_t m_version = 1;
    UniqueId m_id;
};

/// A named rectangle of a texture, in pixels from the texture's top-left corner.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    float x = 0, y = 0, width = 0, height = 0;
};

} // namespace engine
