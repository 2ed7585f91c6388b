#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/FieldType.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::ui {

class Font;

/// How scene files name pictures and fonts: a picture field holds the resource name of a
/// sprite or texture (or null), a font field a font name (see Font::named). The app connects
/// the picture loaders to its resource service; until it does, named pictures stay empty
/// with one log line per name. Main thread only.
namespace assets {
using SpriteLoader = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
using TextureLoader = std::function<std::shared_ptr<Texture>(const std::string& name)>;
void setSpriteLoader(SpriteLoader loader);
void setTextureLoader(TextureLoader loader);
std::shared_ptr<Sprite> sprite(const std::string& name);
std::shared_ptr<Texture> texture(const std::string& name);
} // namespace assets

} // namespace engine::ui

namespace engine {

ENGINE_DECLARE_FIELD_CODEC(std::shared_ptr<Sprite>);
ENGINE_DECLARE_FIELD_CODEC(std::shared_ptr<Texture>);
ENGINE_DECLARE_FIELD_CODEC(std::shared_ptr<ui::Font>);

} // namespace engine
