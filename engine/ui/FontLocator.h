#pragma once

#include <optional>
#include <string>

namespace engine::ui {

/// A face inside a font file (collections such as .ttc hold several).
struct FontFile {
    std::string path;
    int faceIndex = 0;
};

/// Finds installed fonts through fontconfig. Main thread only.
namespace fontLocator {
/// A font for Chinese interface text: language zh-cn and a charset of common characters, so
/// a Latin-only "sans-serif" match is never taken for it.
std::optional<FontFile> chinese();
/// A font holding a glyph for `c`, for per-glyph fallback.
std::optional<FontFile> covering(char32_t c);
/// The font fontconfig matches for a family name ("DejaVu Sans").
std::optional<FontFile> family(const std::string& name);
} // namespace fontLocator

} // namespace engine::ui
