#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

LoopbackServer::LoopbackServer(int maxRequests, std::chrono::seconds lifetime)
    : m_maxRequests(maxRequests), m_end(std::chrono::steady_clock::now() + lifetime) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0) throw std::runtime_error("loopback server: no socket");
    const int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listen, 64) != 0)
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    // The bind asked for port 0, so the number the system picked has to be read back here, in
    // network byte order.
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, because run() reads the listening socket and the limits from the new thread. A
    // client may connect before the first accept: the backlog holds it.
    m_thread = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::stop() {
    m_stop = true;
    // Only the accept thread adds to m_workers, so it must have ended before the vector is walked
    // without a lock.
    if (m_thread.joinable()) m_thread.join();
    for (std::thread& worker : m_workers)
        if (worker.joinable()) worker.join();
    m_workers.clear();
    if (m_listen >= 0) ::close(m_listen);
    // With the joinable checks, this lets a second call do nothing, as when the destructor follows
    // an explicit stop().
    m_listen = -1;
}

void LoopbackServer::set(const std::string& path, Answer answer) {
    std::lock_guard lock(m_mutex);
    m_answers[path] = std::move(answer);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LoopbackServer::run() {
    int served = 0;
    while (!m_stop && served < m_maxRequests && std::chrono::steady_clock::now() < m_end) {
        pollfd waiting{m_listen, POLLIN, 0};
        // The short timeout brings the loop back to its stop, count and time checks even when
        // nobody connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ++served;
        m_workers.emplace_back([this, client] { serve(client); });
    }
}

void LoopbackServer::serve(int client) {
    // The request head, read for at most 2 s and 16 KB.
    std::string head;
    const auto readUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && !m_stop &&
           std::chrono::steady_clock::now() < readUntil) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    std::string path = "(not http)";
    if (const auto space = head.find(' '); head.starts_with("GET ") && space != std::string::npos) {
        const auto end = head.find(' ', space + 1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4:
        // "/a".
        path = head.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
    }
    Answer answer;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(path);
        auto it = m_answers.find(path);
        if (it != m_answers.end())
            answer = it->second;
        else {
            answer.status = 404;
            answer.body = "not here";
        }
    }
    for (auto waited = std::chrono::milliseconds(0); waited < answer.delay && !m_stop;
         waited += std::chrono::milliseconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string out = "HTTP/1.1 " + std::to_string(answer.status) +
                      " X\r\nConnection: close\r\nContent-Type: " + answer.contentType + "\r\n";
    // Without a length, the close after the last byte is what tells the client that the body has
    // ended.
    if (!answer.noLength) out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    for (const std::string& header : answer.headers) out += header + "\r\n";
    out += "\r\n";
    out += answer.body;
    std::size_t sent = 0;
    while (sent < out.size() && !m_stop) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error here instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(client);
}

} // namespace test
