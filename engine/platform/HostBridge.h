#pragma once

#include "engine/scene/System.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::platform {

/// One argument of a static host call: a Java int, or a string (UTF-8 on our side).
using HostArg = std::variant<int, std::string>;

/// A message from the host to a scene object: the object's name, the operation to call on it and
/// its one string argument.
struct HostMessage {
    std::string object;
    std::string method;
    std::string argument;
};

/// What one call into the host came to. `error` says why a call failed, for the log line.
struct HostCallResult {
    bool ok = false;
    int value = 0;
    std::string error;

    static HostCallResult success(int value = 0) { return {true, value, {}}; }
    static HostCallResult failure(std::string why) { return {false, 0, std::move(why)}; }
};

/// Messages the host posts, possibly from its own threads, until the main thread takes them at
/// the start of the next frame. This is the one lock in the game: everything else the host
/// does reaches the game through the main thread.
class HostMessageQueue {
public:
    /// Any thread.
    void post(HostMessage message);
    /// Main thread: every message posted so far, oldest first; the queue is left empty.
    std::vector<HostMessage> takeAll();
    std::size_t pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<HostMessage> m_messages;
};

/// One way of reaching the host SDK: the JNI backend on the phone, the desktop host on Linux.
/// The bridge calls it on the main thread only; a backend may post messages from any thread.
class HostBackend {
public:
    virtual ~HostBackend() = default;
    /// A short name for log lines ("jni", "desktop").
    virtual std::string_view name() const = 0;
    /// Calls the no-argument, int-returning instance method `method` on the current activity.
    virtual HostCallResult activityInt(std::string_view method) = 0;
    /// Calls the static, void method `method` of `className` (dotted, "com.example.Bridge")
    /// with these arguments; their kinds make the method's signature.
    virtual HostCallResult callStatic(std::string_view className, std::string_view method,
                                      std::span<const HostArg> args) = 0;
    /// Where the backend posts the messages the host sends back. Called once, before any call.
    virtual void attach(HostMessageQueue& queue) { m_queue = &queue; }
    /// Once a frame on the main thread, before queued messages are delivered (timers of an
    /// on-screen host).
    virtual void frame(Runtime&) {}

protected:
    /// Null until attached.
    HostMessageQueue* queue() const { return m_queue; }

private:
    HostMessageQueue* m_queue = nullptr;
};

/// The game's one road to the host SDK. Calls go to the backend and fail, with one log line
/// naming the method, when there is no backend or the backend cannot make them. Messages the
/// host sends back are delivered at the start of the next frame, in order, as named messages to
/// the active scene object of that name; a message for a missing object or an operation no
/// component has is logged and dropped. Text that is not valid UTF-8 is repaired (U+FFFD) and
/// logged before it reaches the game. Add it to the runtime so game code can reach it with
/// `runtime().system<HostBridge>()`. Main thread only, except `post`.
class HostBridge : public System {
public:
    /// `backend` may be null: the game then plays without a host and every call fails.
    explicit HostBridge(std::unique_ptr<HostBackend> backend);
    ~HostBridge() override;

    bool available() const { return m_backend != nullptr; }
    HostBackend* backend() const { return m_backend.get(); }

    /// The activity's answer, or empty when the query failed (logged).
    std::optional<int> activityInt(std::string_view method);
    /// True when the host took the call; false, logged, when it failed.
    bool callStatic(std::string_view className, std::string_view method, std::span<const HostArg> args);
    bool callStatic(std::string_view className, std::string_view method, std::initializer_list<HostArg> args = {}) {
        return callStatic(className, method, std::span<const HostArg>(args.begin(), args.size()));
    }

    /// Any thread: queues a message for the next frame.
    void post(HostMessage message) { m_queue.post(std::move(message)); }
    HostMessageQueue& queue() { return m_queue; }

    /// Runs the backend's frame hook, then delivers the queued messages.
    void beginFrame(Runtime& runtime) override;
    /// Delivers the queued messages to `runtime`'s scene now (tests, and beginFrame).
    void deliver(Runtime& runtime);

private:
    std::unique_ptr<HostBackend> m_backend;
    HostMessageQueue m_queue;
};

/// `text` with every byte sequence that is not UTF-8 replaced by U+FFFD; true in `repaired`
/// when anything was replaced.
std::string repairUtf8(std::string_view text, bool& repaired);

} // namespace engine::platform
