/*
 * Hands out picture requests at once and fills them in later. Downloads and packaged files share
 * one pending list, and poll is where both finish: it moves the transfers on, splits the list into
 * done and waiting, and completes the done ones. The caller's pointer and the pending entry share
 * one object, so the result written by complete shows up in what the caller already holds.
 */
#include "engine/platform/PictureDownloads.h"

#include "engine/core/Log.h"
#include "engine/render/ImageLoader.h"

#include <algorithm>

#include <fstream>
#include <iterator>

namespace engine::platform {

namespace {

// Refuses ".." anywhere, so "a..b" fails too; bytes from 0x80 up pass, which lets UTF-8 names
// through.
bool safeFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == '/' || c == '\\';
    });
}

// Makes a source fit for a label: control bytes turn into '?', and 250 bytes become the first 200
// plus "...".
std::string shown(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (text.size() > 200) out += "...";
    return out;
}

} // namespace

PictureDownloads::PictureDownloads(std::filesystem::path packaged, WebLimits limits)
    : m_packaged(std::move(packaged)), m_web(limits) {}

std::shared_ptr<const PictureRequest> PictureDownloads::download(std::string_view url) {
    auto picture = std::make_shared<PictureRequest>();
    picture->m_source = std::string(url);
    m_pending.push_back({picture, m_web.get(url), {}});
    return picture;
}

std::shared_ptr<const PictureRequest> PictureDownloads::packaged(std::string_view name) {
    auto picture = std::make_shared<PictureRequest>();
    picture->m_source = std::string(name);
    Pending pending{picture, nullptr, {}};
    if (safeFileName(name)) {
        pending.file = m_packaged / (std::string(name) + ".png");
        picture->m_source = pending.file.string();
    } else {
        // Only noted here; the request still finishes in the next poll, where complete sees the
        // error and leaves the disk alone.
        picture->m_error = "not a picture name of the assets folder";
    }
    m_pending.push_back(std::move(pending));
    return picture;
}

void PictureDownloads::poll() {
    if (m_pending.empty()) return;
    m_web.poll();
    // Requests made while one completes (a routine going on) wait for the next poll.
    const std::size_t count = m_pending.size();
    std::vector<Pending> done;
    std::vector<Pending> waiting;
    for (std::size_t i = 0; i < count; ++i) {
        Pending& p = m_pending[i];
        // A packaged file has no web request, so it counts as done at the first poll.
        if (p.web && !p.web->finished())
            waiting.push_back(std::move(p));
        else
            done.push_back(std::move(p));
    }
    for (std::size_t i = count; i < m_pending.size(); ++i) waiting.push_back(std::move(m_pending[i]));
    // The list is settled before anything completes, so a request added meanwhile cannot disturb
    // the entries being worked on.
    m_pending = std::move(waiting);
    for (Pending& p : done) complete(p);
}

void PictureDownloads::complete(Pending& pending) {
    PictureRequest& picture = *pending.picture;
    // Set before the work so that every early return below leaves a finished request with its
    // error.
    picture.m_finished = true;
    std::vector<std::uint8_t> fileBytes;
    // Points at the download's body or at `fileBytes`, which is declared out here to outlive the
    // branch that fills it.
    const std::vector<std::uint8_t>* bytes = nullptr;
    if (pending.web) {
        if (pending.web->state() != WebRequest::State::Done) {
            picture.m_error = pending.web->error();
            return;
        }
        bytes = &pending.web->body();
    } else {
        if (!picture.m_error.empty()) return;
        std::ifstream in(pending.file, std::ios::binary);
        if (!in) {
            picture.m_error = "the file cannot be read";
            return;
        }
        in.seekg(0, std::ios::end);
        const auto size = static_cast<std::streamoff>(in.tellg());
        // Checked before the buffer is sized; a failed tellg gives -1, and a file of exactly
        // maxBytes is accepted.
        if (size < 0 || static_cast<std::size_t>(size) > m_web.limits().maxBytes) {
            picture.m_error = "the file is too big or unreadable";
            return;
        }
        in.seekg(0);
        fileBytes.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(fileBytes.data()), size);
        if (!in) {
            picture.m_error = "the file cannot be read";
            return;
        }
        bytes = &fileBytes;
    }
    std::string why;
    picture.m_texture = image::decode(shown(picture.m_source), *bytes, why);
    if (!picture.m_texture) picture.m_error = why.empty() ? "not a PNG, JPEG or WebP picture" : why;
}

} // namespace engine::platform
