#pragma once

#include "engine/platform/WebRequests.h"
#include "engine/render/Texture.h"
#include "engine/scene/System.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

/// A picture on its way: pending until the frame in which it arrives (or fails), then for good
/// either a decoded texture or an error in a few words.
class PictureRequest {
public:
    bool finished() const { return m_finished; }
    /// The decoded picture; null while pending and when the request failed.
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    const std::string& error() const { return m_error; }
    /// The address or file the picture came from.
    const std::string& source() const { return m_source; }

private:
    friend class PictureDownloads;
    bool m_finished = false;
    std::shared_ptr<Texture> m_texture;
    std::string m_error;
    std::string m_source;
};

/// Pictures for the game's own widgets: downloaded from the web (http and https only, through
/// WebRequests and its limits) or read from the game's packaged assets folder, decoded as PNG,
/// JPEG or WebP. Nothing waits: a request finishes in the first step of a later frame, when this
/// system polls its transfers, so game code waits for `finished()` in a routine. A request that
/// fails gives no texture at all (never the broken-picture stand-in): the caller keeps what it
/// showed. Add it to the runtime; main thread only.
class PictureDownloads : public System {
public:
    /// `packaged`: the installed game's assets folder, which packaged pictures are read from.
    explicit PictureDownloads(std::filesystem::path packaged, WebLimits limits = {});

    /// Downloads and decodes the picture at `url`; refused addresses fail in the next frame.
    std::shared_ptr<const PictureRequest> download(std::string_view url);
    /// Reads `name`.png from the packaged assets folder. A name that is empty or would leave
    /// the folder (a "/", "\\" or "..", a control byte) fails.
    std::shared_ptr<const PictureRequest> packaged(std::string_view name);

    /// Moves the downloads on and decodes those that arrived.
    void poll();
    void beginFrame(Runtime&) override { poll(); }

    WebRequests& web() { return m_web; }
    const std::filesystem::path& packagedFolder() const { return m_packaged; }
    std::size_t pending() const { return m_pending.size(); }

private:
    struct Pending {
        std::shared_ptr<PictureRequest> picture;
        std::shared_ptr<const WebRequest> web; // null: a packaged file, read in poll()
        std::filesystem::path file;
    };
    void complete(Pending& pending);

    std::filesystem::path m_packaged;
    WebRequests m_web;
    std::vector<Pending> m_pending;
};

} // namespace engine::platform
