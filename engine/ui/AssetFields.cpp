/*
 * Turns resource names in scene data into shared sprites, textures and fonts, and back into names.
 * Each field type bundles a name check, a build step, a dump step, a copy and a comparison. The
 * build step sends picture names through sprite() or texture() to the loaders held in the two
 * globals, and font names to Font::named. Pictures built before a loader is set come out null, so
 * the loaders must be connected before scenes are built.
 */
#include "engine/ui/AssetFields.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine::ui::assets {

namespace {
SpriteLoader g_spriteLoader;
TextureLoader g_textureLoader;

// The set outlives the call, so a name asked for repeatedly is logged once. The kind is part of
// the key, so a sprite and a texture that share a name each get their own line.
void reportUnloaded(const std::string& kind, const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(kind + name).second)
        log::error(cat(kind, " \"", name, "\" not loaded: no ", kind, " loader is connected"));
}
} // namespace

// Setting an empty function disconnects the loader, because sprite() tests it before calling.
// Pointers already handed out are not touched.
void setSpriteLoader(SpriteLoader loader) { g_spriteLoader = std::move(loader); }
void setTextureLoader(TextureLoader loader) { g_textureLoader = std::move(loader); }

std::shared_ptr<Sprite> sprite(const std::string& name) {
    if (g_spriteLoader) return g_spriteLoader(name);
    reportUnloaded("sprite", name);
    return nullptr;
}

std::shared_ptr<Texture> texture(const std::string& name) {
    if (g_textureLoader) return g_textureLoader(name);
    reportUnloaded("texture", name);
    return nullptr;
}

} // namespace engine::ui::assets

namespace engine {

namespace {

using nlohmann::json;

// Leaves the value as it is: the name is looked up in the build step, not here. An empty string
// passes, while a number gives "expected a sprite name (a string) or null".
bool prepareName(json& value, ParseContext& context, const char* what) {
    if (value.is_null() || value.is_string()) return true;
    context.error(std::string("expected ") + what + " name (a string) or null");
    return false;
}

template <class T>
struct SharedCodec {
    // Both pointers share one resource afterwards; the picture or font itself is not duplicated.
    static void copy(const void* from, void* to, CopyContext&) {
        *static_cast<std::shared_ptr<T>*>(to) = *static_cast<const std::shared_ptr<T>*>(from);
    }
    // Compares identity, not content: two separately loaded resources with the same name count as
    // different, and two nulls as equal.
    static bool equals(const void* a, const void* b) {
        return *static_cast<const std::shared_ptr<T>*>(a) == *static_cast<const std::shared_ptr<T>*>(b);
    }
};

} // namespace

const FieldType& FieldCodec<std::shared_ptr<Sprite>>::type() {
    static const FieldType t{
        "sprite",
        [](json& v, ParseContext& c) { return prepareName(v, c, "a sprite"); },
        [](const json& v, void* f, BuildContext&) {
            *static_cast<std::shared_ptr<Sprite>*>(f) = v.is_string() ? ui::assets::sprite(v.get<std::string>()) : nullptr;
        },
        [](const void* f, DumpContext&, json& out) {
            const auto& s = *static_cast<const std::shared_ptr<Sprite>*>(f);
            out = s ? json(s->name) : json(nullptr);
        },
        &SharedCodec<Sprite>::copy, &SharedCodec<Sprite>::equals};
    return t;
}

const FieldType& FieldCodec<std::shared_ptr<Texture>>::type() {
    static const FieldType t{
        "texture",
        [](json& v, ParseContext& c) { return prepareName(v, c, "a texture"); },
        [](const json& v, void* f, BuildContext&) {
            *static_cast<std::shared_ptr<Texture>*>(f) = v.is_string() ? ui::assets::texture(v.get<std::string>()) : nullptr;
        },
        [](const void* f, DumpContext&, json& out) {
            const auto& s = *static_cast<const std::shared_ptr<Texture>*>(f);
            out = s ? json(s->name()) : json(nullptr);
        },
        &SharedCodec<Texture>::copy, &SharedCodec<Texture>::equals};
    return t;
}

// Null and "" differ here. Null builds an empty pointer and dumps as null, while "" makes
// Font::named return the default font, which dumps as "default".
const FieldType& FieldCodec<std::shared_ptr<ui::Font>>::type() {
    static const FieldType t{
        "font",
        [](json& v, ParseContext& c) { return prepareName(v, c, "a font"); },
        [](const json& v, void* f, BuildContext&) {
            *static_cast<std::shared_ptr<ui::Font>*>(f) = v.is_string() ? ui::Font::named(v.get<std::string>()) : nullptr;
        },
        [](const void* f, DumpContext&, json& out) {
            const auto& s = *static_cast<const std::shared_ptr<ui::Font>*>(f);
            out = s ? json(s->name()) : json(nullptr);
        },
        &SharedCodec<ui::Font>::copy, &SharedCodec<ui::Font>::equals};
    return t;
}

} // namespace engine
