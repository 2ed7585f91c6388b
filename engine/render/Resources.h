#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/System.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Pictures shipped with the game, found by path under one root folder (assets/). Paths use
/// forward slashes and are relative to the root; a path that would leave the root is refused.
/// Loaded textures are cached, so asking twice gives the same texture. Add it to the runtime
/// so components can reach it; main thread only.
class Resources : public System {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return m_root; }
    /// Paths starting with `prefix` + "/" are looked up under `folder` instead of the root
    /// (pictures the content tools make at build time live outside the source tree). The same
    /// rules apply below the prefix: nothing can climb out of `folder`.
    void mount(std::string prefix, std::filesystem::path folder);
    /// The picture at `path` (with its extension, or without: .png, .jpg, .jpeg and .webp are
    /// tried in that order). A missing or broken picture logs one error and gives the
    /// placeholder, cached like a real picture so the error is not repeated every frame.
    std::shared_ptr<Texture> texture(std::string_view path);
    /// Every picture under `folder` and its subfolders, as sprites covering their whole texture,
    /// named after the file without its extension, ordered by path. Broken files give the
    /// placeholder (after their error); a missing folder gives none, with a warning.
    std::vector<Sprite> loadAllSprites(std::string_view folder);
    /// The picture at `path` (found as texture() finds it) as a sprite covering its whole
    /// texture, named after the file without its extension. Asking again for the same file, by
    /// this or by loadAllSharedSprites, gives the same sprite object, so pictures can be told
    /// apart by identity (an image redraws only when its sprite really changes). A missing or
    /// broken picture gives a sprite of the placeholder, after the texture's error.
    std::shared_ptr<Sprite> sprite(std::string_view path);
    /// The pictures of loadAllSprites, in the same order, each as the shared sprite that
    /// sprite() gives for its file.
    std::vector<std::shared_ptr<Sprite>> loadAllSharedSprites(std::string_view folder);

    /// True for the file extensions treated as pictures.
    static bool isPicture(const std::filesystem::path& file);

private:
    /// `relative` under the root, or empty when it is absolute or climbs out with "..".
    std::filesystem::path resolve(std::string_view relative) const;
    std::shared_ptr<Texture> loadCached(const std::filesystem::path& file);
    std::shared_ptr<Sprite> spriteOf(const std::shared_ptr<Texture>& texture);
    /// The picture files under `folder`, sorted by path; empty (with a warning) when missing.
    std::vector<std::filesystem::path> picturesUnder(std::string_view folder) const;

    std::filesystem::path m_root;
    std::vector<std::pair<std::string, std::filesystem::path>> m_mounts;
    std::unordered_map<std::string, std::shared_ptr<Texture>> m_cache;
    std::unordered_map<std::uint64_t, std::shared_ptr<Sprite>> m_sprites; // by texture id
};

} // namespace engine
