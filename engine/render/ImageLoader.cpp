/*
 * Turns encoded picture bytes into RGBA textures and writes RGBA pixels back out as PNG. A picture
 * file is read whole into memory, identified by its leading bytes, checked for a proper ending if
 * it is PNG or JPEG, then decoded to four channels by stb_image or libwebp. Decoding failures
 * travel back as a null texture plus an error text; only the file-level entry point logs them and
 * swaps in a generated check pattern. No state is kept between calls.
 */
#include "engine/render/ImageLoader.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <webp/decode.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::image {

namespace {

enum class Format { Unknown, Png, Jpeg, Webp };

// Each size test comes before the bytes are touched, so short or empty input falls through to
// Unknown instead of being read past its end.
Format sniff(std::span<const std::uint8_t> b) {
    static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return Format::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Format::Jpeg;
    // Bytes 4 to 7 hold the RIFF size, which varies by file, so the two tags are compared
    // separately around it.
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0)
        return Format::Webp;
    return Format::Unknown;
}

// The JPEG decoder fills a cut-off file with grey and reports success, so a whole JPEG must
// end with its end-of-image marker (a few padding bytes after it are tolerated).
bool jpegComplete(std::span<const std::uint8_t> b) {
    // Clamping to the file size keeps the subtraction below from wrapping. With 1000 bytes the
    // scan runs from 936 to 998, so at most 62 bytes may follow the marker.
    const std::size_t look = b.size() < 64 ? b.size() : 64;
    for (std::size_t i = b.size() - look; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xD9) return true;
    return false;
}

// PNG files end with an IEND chunk; the decoder already refuses most cut files, this catches
// ones cut inside the trailing chunks.
bool pngComplete(std::span<const std::uint8_t> b) {
    static const std::uint8_t iend[8] = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};
    // The last 12 bytes are a zero length, the IEND tag and a 4-byte checksum, which is not
    // compared here. The minimum of 20 is the 8-byte signature plus that chunk; anything appended
    // after the chunk makes the file count as truncated.
    return b.size() >= 20 && std::memcmp(b.data() + b.size() - 12, iend, 8) == 0;
}

// Bounds a decoded picture to 16384 x 16384 x 4 bytes, 1 GiB, and a row to 65536 bytes, which fits
// the int strides used below.
constexpr int kMaxSide = 16384;

std::shared_ptr<Texture> fromStb(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
    // stb_image takes the length as an int, so a larger size would not survive the casts below.
    if (bytes.size() > 0x7FFFFFFF) {
        error = "file too large";
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // Reads only the header, so an oversized picture is refused before its pixels are allocated.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) || w <= 0 ||
        h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = w > kMaxSide || h > kMaxSide ? "picture larger than 16384 pixels" : "not a readable picture";
        return nullptr;
    }
    // The final 4 forces RGBA output whatever the file holds; `channels` still reports the file's
    // own count, so it must not be used to size the buffer.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? std::string("damaged picture (") + reason + ")" : "damaged picture";
        return nullptr;
    }
    // The pixels are copied because stb's buffer has to be released with its own free function.
    std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(std::move(name), w, h, std::move(rgba));
}

std::shared_ptr<Texture> fromWebp(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
    int w = 0, h = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &w, &h) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "not a readable WebP picture";
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // The last argument is the row stride in bytes; rows are packed, so the buffer is exactly
    // filled.
    if (!WebPDecodeRGBAInto(bytes.data(), bytes.size(), rgba.data(), rgba.size(), w * 4)) {
        error = "damaged WebP picture";
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(name), w, h, std::move(rgba));
}

} // namespace

std::shared_ptr<Texture> decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error) {
    switch (sniff(bytes)) {
    case Format::Png:
        if (!pngComplete(bytes)) {
            error = "truncated PNG";
            return nullptr;
        }
        return fromStb(std::move(name), bytes, error);
    case Format::Jpeg:
        if (!jpegComplete(bytes)) {
            error = "truncated JPEG";
            return nullptr;
        }
        return fromStb(std::move(name), bytes, error);
    case Format::Webp: return fromWebp(std::move(name), bytes, error);
    case Format::Unknown: break;
    }
    // Empty input lands here too, since no signature matches it, and gets its own message.
    error = bytes.empty() ? "empty file" : "not a PNG, JPEG or WebP picture";
    return nullptr;
}

std::shared_ptr<Texture> load(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    // On some platforms a directory opens as a stream without failing, hence the separate test;
    // the error_code overload keeps it from throwing.
    if (!in || std::filesystem::is_directory(file, ec)) {
        log::error(cat("picture ", file.string(), ": cannot be read (missing file?); showing a placeholder"));
        return placeholder(std::move(name));
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // `name` is copied, not moved, because the placeholder below still needs it if decoding fails.
    auto texture = decode(name, bytes, error);
    if (!texture) {
        log::error(cat("picture ", file.string(), ": ", error, "; showing a placeholder"));
        return placeholder(std::move(name));
    }
    return texture;
}

std::shared_ptr<Texture> placeholder(std::string name) {
    constexpr int kSide = 16, kCell = 4;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Cells are 4 pixels wide and alternate by the parity of their column plus row: pixel
            // (5, 2) is in cell (1, 0), sum 1, so black; (5, 6) is in cell (1, 1), sum 2, so
            // magenta.
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            std::uint8_t* p = &rgba[static_cast<std::size_t>(y * kSide + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    auto texture = std::make_shared<Texture>(std::move(name), kSide, kSide, std::move(rgba));
    texture->smooth = false;
    texture->placeholder = true;
    return texture;
}

bool writePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba) {
    // A span longer than needed is accepted and its tail ignored. Rows are not flipped here, so
    // pixels from GlBackend::read, which run bottom to top, must be reversed by the caller.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log::error(cat("screenshot ", file.string(), ": no pixels to write"));
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        log::error(cat("screenshot ", file.string(), ": cannot be written"));
        return false;
    }
    return true;
}

} // namespace engine::image
