/*
 * Fetches http and https addresses into memory through one libcurl multi handle, without blocking
 * the caller. get() checks the address, sets up an easy handle and returns a request object at
 * once; the bytes move only while poll() runs, which must therefore be called repeatedly.
 * libcurl's write callback fills the body during poll(), and finish() then settles the state and
 * frees the handle. The caller and the transfer share the request, so either may let go of it
 * first. Problems are reported in the request's state and error text, not by a null result.
 */
#include "engine/platform/WebRequests.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <curl/curl.h>

#include <cctype>

namespace engine::platform {

namespace {

// Only text is lowered, so prefix must be given in lower case.
bool hasPrefixNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Shown in log lines: long or binary addresses cut short and their control bytes as '?'.
std::string printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    if (text.size() > 200) out += "...";
    return out;
}

void initCurlOnce() {
    // The function-local static runs the global start once per process, however many WebRequests
    // are made, and remembers the outcome for later calls.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) log::error("web: libcurl could not start; downloads will fail");
}

} // namespace

// Holding the request here keeps it alive while libcurl has a raw pointer to it, even if the
// caller drops its own copy.
struct WebRequests::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
};

WebRequests::WebRequests(WebLimits limits) : m_limits(limits) {
    initCurlOnce();
    m_multi = curl_multi_init();
    if (!m_multi) log::error("web: libcurl's multi handle could not be made; downloads will fail");
}

WebRequests::~WebRequests() {
    auto* multi = static_cast<CURLM*>(m_multi);
    for (auto& transfer : m_transfers) {
        // libcurl wants each easy handle taken out of the multi handle before it is freed, and the
        // multi handle freed last.
        if (multi) curl_multi_remove_handle(multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    m_transfers.clear();
    if (multi) curl_multi_cleanup(multi);
}

// Returns an empty string when the address may be fetched, else the reason it is not. The cheap
// checks run first, so libcurl parses only short, plain ASCII text.
std::string WebRequests::refusal(std::string_view url) {
    std::size_t rest = 0;
    if (hasPrefixNoCase(url, "https://"))
        rest = 8;
    else if (hasPrefixNoCase(url, "http://"))
        rest = 7;
    else
        return "only http and https addresses are fetched";
    if (url.size() > 8192) return "the address is longer than 8192 bytes";
    const bool plain = std::all_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F;
    });
    if (!plain) return "the address holds spaces, control characters or bytes outside ASCII";
    if (url.size() == rest || url[rest] == '/' || url[rest] == '?' || url[rest] == '#')
        return "the address names no host";
    // libcurl's own reading must agree: a host, and nothing it would take for another scheme.
    CURLU* parsed = curl_url();
    if (!parsed) return "the address could not be read";
    const std::string copy(url);
    // Each step runs only if the one before succeeded. A skipped step leaves its pointer null,
    // which curl_free accepts, so one clean-up serves each outcome.
    bool ok = curl_url_set(parsed, CURLUPART_URL, copy.c_str(), 0) == CURLUE_OK;
    char* host = nullptr;
    char* scheme = nullptr;
    ok = ok && curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    ok = ok && curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme &&
         (std::string_view(scheme) == "http" || std::string_view(scheme) == "https");
    curl_free(host);
    curl_free(scheme);
    curl_url_cleanup(parsed);
    return ok ? std::string() : "the address is not a well-formed http or https address";
}

std::shared_ptr<const WebRequest> WebRequests::get(std::string_view url) {
    auto request = std::make_shared<WebRequest>();
    request->m_url = std::string(url);
    request->m_limit = m_limits.maxBytes;
    if (std::string why = refusal(url); !why.empty()) {
        request->m_state = WebRequest::State::Failed;
        request->m_error = "refused: " + why;
        log::warning(cat("web: refused \"", printable(url), "\": ", why));
        return request;
    }
    auto* multi = static_cast<CURLM*>(m_multi);
    CURL* easy = multi ? curl_easy_init() : nullptr;
    if (!easy) {
        request->m_state = WebRequest::State::Failed;
        request->m_error = "libcurl could not start the transfer";
        log::error(cat("web: ", printable(url), ": ", request->m_error));
        return request;
    }
    // The leading plus turns the lambda into a plain function pointer, which the variadic
    // curl_easy_setopt needs. A body may reach the limit exactly: with a limit of 10 and 8 bytes
    // held, 2 more are taken but 3 are refused. m_tooBig lets finish() tell this stop from other
    // write errors.
    auto write = +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
        auto* r = static_cast<WebRequest*>(user);
        const std::size_t bytes = size * count;
        if (r->m_body.size() + bytes > r->m_limit) {
            r->m_tooBig = true;
            return 0; // ends the transfer with a write error
        }
        r->m_body.insert(r->m_body.end(), data, data + bytes);
        return bytes;
    };
    curl_easy_setopt(easy, CURLOPT_URL, request->m_url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // refusal() sees only the first address; redirects are followed inside libcurl, so their
    // schemes are limited here.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, m_limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, m_limits.connectSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, m_limits.totalSeconds);
    // Stops early when the server announces too large a size; the write callback covers bodies
    // whose size is not known beforehand.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.maxBytes));
    // Turns HTTP statuses of 400 and above into transfer errors, so an error page is not delivered
    // as a Done body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // No signals: libcurl's name look-up time-out would otherwise raise SIGALRM in the game.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The phone's own loopback never goes through a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "sniper");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->m_state = WebRequest::State::Failed;
        request->m_error = "libcurl could not start the transfer";
        log::error(cat("web: ", printable(url), ": ", request->m_error));
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->easy = easy;
    transfer->request = request;
    // The pointer stays good after the move below, because moving a unique_ptr does not move the
    // Transfer it owns.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    m_transfers.push_back(std::move(transfer));
    ++m_started;
    return request;
}

void WebRequests::poll() {
    auto* multi = static_cast<CURLM*>(m_multi);
    if (!multi || m_transfers.empty()) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    // finish() frees the easy handle, and the message dies with it, so the result is passed by
    // value and message is not used afterwards.
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer) finish(*transfer, static_cast<int>(message->data.result));
    }
}

void WebRequests::finish(Transfer& transfer, int curlCode) {
    WebRequest& request = *transfer.request;
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        request.m_state = WebRequest::State::Done;
    } else {
        request.m_state = WebRequest::State::Failed;
        // Tested first because a stop by the write callback arrives as a general write error,
        // which would otherwise hide the real reason.
        if (request.m_tooBig || code == CURLE_FILESIZE_EXCEEDED)
            request.m_error = cat("larger than ", m_limits.maxBytes, " bytes");
        else if (code == CURLE_HTTP_RETURNED_ERROR) {
            long status = 0;
            // The status must be read while the easy handle still exists; a 404 gives "the server
            // answered 404".
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            request.m_error = cat("the server answered ", status);
        } else if (code == CURLE_OPERATION_TIMEDOUT)
            request.m_error = "timed out";
        else if (code == CURLE_TOO_MANY_REDIRECTS)
            request.m_error = cat("more than ", m_limits.maxRedirects, " redirects");
        else if (code == CURLE_UNSUPPORTED_PROTOCOL)
            request.m_error = "redirected to an address that is not http or https";
        else
            request.m_error = curl_easy_strerror(code);
        // A failed request keeps no partial body; clear() alone would hold on to the memory.
        request.m_body.clear();
        request.m_body.shrink_to_fit();
    }
    auto* multi = static_cast<CURLM*>(m_multi);
    curl_multi_remove_handle(multi, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    // This destroys transfer and its share of the request, so neither reference may be used after
    // it.
    std::erase_if(m_transfers, [&](const std::unique_ptr<Transfer>& t) { return t.get() == &transfer; });
}

} // namespace engine::platform
