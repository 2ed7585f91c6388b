#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine::image {

/// Decodes PNG, JPEG or WebP bytes (told apart by their signature, not by a file name) into a
/// texture named `name`. Null with `error` set when the bytes are not a whole picture.
std::shared_ptr<Texture> decode(std::string name, std::span<const std::uint8_t> bytes, std::string& error);

/// Reads and decodes a picture file. A missing, truncated or unreadable file logs one error
/// naming the file and gives the placeholder instead, so callers always get something to draw.
std::shared_ptr<Texture> load(const std::filesystem::path& file, std::string name);

/// The stand-in for a broken picture: a 16 x 16 magenta and black check, drawn without
/// smoothing so it reads as a check at any size; `placeholder` is set.
std::shared_ptr<Texture> placeholder(std::string name);

/// Writes RGBA pixels (rows top to bottom) as a PNG file; false, with a logged error, when
/// the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba);

} // namespace engine::image
