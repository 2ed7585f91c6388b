#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// A small HTTP server on 127.0.0.1 for download tests: one thread of the test process, a port
/// the system picks, fixed answers by path. It is bounded so a test that goes wrong cannot hang
/// on it: it serves at most `maxRequests` connections and stops by itself after `lifetime`.
/// Paths it was never told answer 404.
class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        /// Extra header lines, each without its line break ("Location: /x").
        std::vector<std::string> headers;
        /// Waits this long before answering (a slow server), in small steps so stop() is quick.
        std::chrono::milliseconds delay{0};
        /// Leaves out Content-Length, so the client only learns the size while reading.
        bool noLength = false;
    };
    /// A 200 answer with `body`.
    static Answer ok(std::string body, std::string contentType = "application/octet-stream") {
        Answer a;
        a.body = std::move(body);
        a.contentType = std::move(contentType);
        return a;
    }
    /// A redirect with `status` (301, 302, 307...) to `location`.
    static Answer redirect(int status, std::string location) {
        Answer a;
        a.status = status;
        a.headers.push_back("Location: " + location);
        return a;
    }

    explicit LoopbackServer(int maxRequests = 400, std::chrono::seconds lifetime = std::chrono::seconds(120));
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void set(const std::string& path, Answer answer);
    /// "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;
    int port() const { return m_port; }
    /// Paths asked for so far, in order; "(not http)" for a connection that sent no GET (a TLS
    /// handshake, say).
    std::vector<std::string> requests() const;
    void stop();

private:
    void run();
    void serve(int client);

    int m_listen = -1;
    int m_port = 0;
    int m_maxRequests;
    std::chrono::steady_clock::time_point m_end;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Answer> m_answers;
    std::vector<std::string> m_requests;
    std::vector<std::thread> m_workers;
    std::thread m_thread;
};

} // namespace test
