/*
 * Finds picture files by relative path and keeps one texture per file and one shared sprite per
 * texture. A request goes through resolve(), which picks the root or a mounted folder or refuses
 * the path, then through loadCached(), which reads the file on first use. Folder requests list
 * their files with picturesUnder() and use the same cache. Entries are not dropped while the
 * object lives, so a file changed on disk is not read again once cached.
 */
#include "engine/render/Resources.h"

#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(fs::path root) : m_root(std::move(root)) {}

bool Resources::isPicture(const fs::path& file) {
    std::string ext = file.extension().string();
    // Lower case makes "A.PNG" count as a picture. The parameter is unsigned because tolower is
    // undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".webp";
}

void Resources::mount(std::string prefix, fs::path folder) { m_mounts.emplace_back(std::move(prefix), std::move(folder)); }

fs::path Resources::resolve(std::string_view relative) const {
    // Normalising first lets "a/../b.png" pass as "b.png", while "../b.png" keeps its ".." and is
    // refused below.
    const fs::path rel = fs::path(relative).lexically_normal();
    if (rel.is_absolute() || rel.has_root_name()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    if (rel.empty() || rel == ".") return m_root;
    const std::string first = rel.begin()->string();
    // The whole first part must match: prefix "gen" takes "gen/a.png" but not "general/a.png".
    // Mounts are tried in order of adding, so the first of two equal prefixes wins.
    for (const auto& [prefix, folder] : m_mounts)
        if (first == prefix) return folder / rel.lexically_relative(prefix);
    return m_root / rel;
}

std::shared_ptr<Texture> Resources::loadCached(const fs::path& file) {
    // The normalised path is the key, so different spellings of one path share a texture.
    const std::string key = file.lexically_normal().generic_string();
    if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
    auto texture = image::load(file, file.stem().string());
    m_cache.emplace(key, texture);
    return texture;
}

std::shared_ptr<Texture> Resources::texture(std::string_view path) {
    const fs::path file = resolve(path);
    if (file.empty()) {
        // The prefix marks refused paths in the shared cache, so each one logs its error once.
        const std::string key = cat("refused:", path);
        if (auto it = m_cache.find(key); it != m_cache.end()) return it->second;
        log::error(cat("picture \"", path, "\": path leaves the assets folder; showing a placeholder"));
        auto texture = image::placeholder(fs::path(path).stem().string());
        m_cache.emplace(key, texture);
        return texture;
    }
    std::error_code ec;
    // Extensions are appended, not swapped: a missing "icon.v2" tries "icon.v2.png" first. If no
    // candidate exists, the path is loaded as given.
    if (!file.has_extension() || !fs::exists(file, ec))
        for (const char* ext : {".png", ".jpg", ".jpeg", ".webp"}) {
            fs::path candidate = file;
            candidate += ext;
            if (fs::is_regular_file(candidate, ec)) return loadCached(candidate);
        }
    return loadCached(file);
}

std::vector<fs::path> Resources::picturesUnder(std::string_view folder) const {
    std::vector<fs::path> files;
    const fs::path dir = resolve(folder);
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) {
        log::warning(cat("picture folder \"", folder, "\": not found under ", m_root.string()));
        return files;
    }
    // An error while stepping ends the walk but keeps the files found so far.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && isPicture(it->path())) files.push_back(it->path());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Sprite> Resources::loadAllSprites(std::string_view folder) {
    std::vector<Sprite> sprites;
    for (const fs::path& file : picturesUnder(folder)) {
        auto texture = loadCached(file);
        Sprite sprite;
        sprite.name = file.stem().string();
        sprite.width = static_cast<float>(texture->width());
        sprite.height = static_cast<float>(texture->height());
        // Moved last, since the size is read through the same pointer above.
        sprite.texture = std::move(texture);
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::shared_ptr<Sprite> Resources::spriteOf(const std::shared_ptr<Texture>& texture) {
    // A reference into the map, so filling it below also stores the sprite. The texture must not
    // be null.
    std::shared_ptr<Sprite>& cached = m_sprites[texture->id()];
    if (!cached) {
        cached = std::make_shared<Sprite>();
        cached->name = texture->name();
        cached->texture = texture;
        cached->width = static_cast<float>(texture->width());
        cached->height = static_cast<float>(texture->height());
    }
    return cached;
}

std::shared_ptr<Sprite> Resources::sprite(std::string_view path) { return spriteOf(texture(path)); }

std::vector<std::shared_ptr<Sprite>> Resources::loadAllSharedSprites(std::string_view folder) {
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (const fs::path& file : picturesUnder(folder)) sprites.push_back(spriteOf(loadCached(file)));
    return sprites;
}

} // namespace engine
