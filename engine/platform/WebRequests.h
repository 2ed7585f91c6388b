#pragma once

#include "engine/scene/System.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

/// What every download may take. A transfer past any of these ends as failed.
struct WebLimits {
    /// Seconds to reach the server (name lookup and connect).
    long connectSeconds = 5;
    /// Seconds for the whole transfer, redirects included.
    long totalSeconds = 15;
    /// Bytes of body kept at most; a bigger answer fails (checked against the announced length
    /// and again while it arrives).
    std::size_t maxBytes = 8u << 20;
    /// Redirects followed at most; only to http and https.
    long maxRedirects = 3;
};

/// One download: pending until the frame in which it ends, then done or failed for good.
class WebRequest {
public:
    enum class State { Pending, Done, Failed };

    State state() const { return m_state; }
    bool finished() const { return m_state != State::Pending; }
    const std::string& url() const { return m_url; }
    /// The body of a done request.
    const std::vector<std::uint8_t>& body() const { return m_body; }
    /// Why a failed request failed, in a few words.
    const std::string& error() const { return m_error; }

private:
    friend class WebRequests;
    State m_state = State::Pending;
    std::string m_url;
    std::vector<std::uint8_t> m_body;
    std::string m_error;
    bool m_tooBig = false;
    std::size_t m_limit = 0;
};

/// Web downloads over libcurl's multi interface, driven on the main thread: each frame's first
/// step polls every transfer without waiting (no threads of our own), so a slow server never
/// holds a frame. Only http and https addresses are fetched, from the first request to the last
/// redirect; every transfer is bounded by the limits. Add it to the runtime; main thread only.
class WebRequests : public System {
public:
    explicit WebRequests(WebLimits limits = {});
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// Starts a download. An address outside the policy gives a request that has already
    /// failed (nothing is sent); so does a transfer libcurl cannot start.
    std::shared_ptr<const WebRequest> get(std::string_view url);
    /// Moves every transfer on without waiting and ends the finished ones.
    void poll();
    void beginFrame(Runtime&) override { poll(); }

    std::size_t inFlight() const { return m_transfers.size(); }
    /// Every address handed to libcurl so far, first requests only (tests check the policy).
    std::size_t started() const { return m_started; }
    const WebLimits& limits() const { return m_limits; }

    /// Empty when `url` may be fetched, else why not: an absolute http or https address of
    /// printable ASCII without spaces, with a host, at most 8192 bytes.
    static std::string refusal(std::string_view url);

private:
    struct Transfer;
    void finish(Transfer& transfer, int curlCode);

    WebLimits m_limits;
    void* m_multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::size_t m_started = 0;
};

} // namespace engine::platform
