/*
 * Carries calls from the game out to the host and messages from the host in to scene objects. An
 * outgoing call goes straight to the backend on the caller's thread, and a failure becomes one log
 * line plus an empty or false result. Incoming messages wait in a mutex-guarded queue until
 * beginFrame, which runs the backend's hook and then drains the queue. Delivery checks the text of
 * each message, finds its target by name and drops, with a warning, what cannot be delivered.
 */
#include "engine/platform/HostBridge.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine::platform {

namespace {
// A log line shows enough of a host string to recognise it, never a megabyte of it.
constexpr std::size_t kLoggedChars = 120;

std::string_view loggedPart(std::string_view text) { return text.substr(0, kLoggedChars); }

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t sequenceLength(std::string_view text) {
    char32_t code = 0;
    return decodeUtf8Sequence(text, code);
}
} // namespace

// Walks the text with `i` while `sound` marks the start of what is not yet copied. For the bytes
// 'a', 0xFF, 'b' it stops at i = 1, copies "a", adds U+FFFD, sets both to 2, and the final append
// adds "b".
std::string repairUtf8(std::string_view text, bool& repaired) {
    repaired = false;
    std::string out;
    out.reserve(text.size());
    // Runs of sound text are copied whole: host arguments may be a megabyte long.
    std::size_t sound = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        if (const std::size_t length = sequenceLength(text.substr(i))) {
            i += length;
            continue;
        }
        out.append(text.substr(sound, i - sound));
        out += "\xEF\xBF\xBD";
        repaired = true;
        // Steps over one byte only, so each bad byte gets its own U+FFFD and a sound character
        // right after a broken sequence survives: E2 82 41 gives two replacements, then "A".
        sound = ++i;
    }
    out.append(text.substr(sound));
    return out;
}

void HostMessageQueue::post(HostMessage message) {
    const std::lock_guard lock(m_mutex);
    m_messages.push_back(std::move(message));
}

std::vector<HostMessage> HostMessageQueue::takeAll() {
    std::vector<HostMessage> taken;
    const std::lock_guard lock(m_mutex);
    // Swapping the vectors keeps the lock short, as no message is copied while posting threads
    // wait.
    taken.swap(m_messages);
    return taken;
}

std::size_t HostMessageQueue::pending() const {
    const std::lock_guard lock(m_mutex);
    return m_messages.size();
}

HostBridge::HostBridge(std::unique_ptr<HostBackend> backend) : m_backend(std::move(backend)) {
    // Attached in the body, not the initialiser list, because m_queue is declared after m_backend
    // and exists only from here on.
    if (m_backend) m_backend->attach(m_queue);
}

// The backend goes first: a backend fed by other threads (the JNI host) stops posting into the
// queue before the queue is destroyed.
HostBridge::~HostBridge() { m_backend.reset(); }

std::optional<int> HostBridge::activityInt(std::string_view method) {
    if (!m_backend) {
        log::error(cat("host: ", method, " failed: no host"));
        return std::nullopt;
    }
    HostCallResult result = m_backend->activityInt(method);
    if (!result.ok) {
        log::error(cat("host: ", method, " failed: ", result.error));
        return std::nullopt;
    }
    return result.value;
}

bool HostBridge::callStatic(std::string_view className, std::string_view method, std::span<const HostArg> args) {
    if (!m_backend) {
        log::error(cat("host: ", method, " failed: no host"));
        return false;
    }
    HostCallResult result = m_backend->callStatic(className, method, args);
    if (!result.ok) log::error(cat("host: ", method, " failed: ", result.error));
    return result.ok;
}

void HostBridge::beginFrame(Runtime& runtime) {
    // The hook runs first, so a message it posts is delivered in this same frame.
    if (m_backend) m_backend->frame(runtime);
    deliver(runtime);
}

void HostBridge::deliver(Runtime& runtime) {
    // The lock is released before the first delivery, so an operation may post again without
    // deadlock; its message waits for the next call.
    for (HostMessage& message : m_queue.takeAll()) {
        bool repairedObject = false, repairedMethod = false, repairedArgument = false;
        const std::string object = repairUtf8(message.object, repairedObject);
        const std::string method = repairUtf8(message.method, repairedMethod);
        std::string argument = repairUtf8(message.argument, repairedArgument);
        // A repaired name is no longer the name the host sent and could match another object, so
        // the message is dropped; a repaired argument is still delivered.
        if (repairedObject || repairedMethod) {
            log::warning(cat("host: dropped a message whose object or name is not UTF-8: \"", loggedPart(object),
                             "\".\"", loggedPart(method), "\""));
            continue;
        }
        if (repairedArgument)
            log::warning(cat("host: message ", object, ".", loggedPart(method),
                             ": the argument was not UTF-8; bad bytes were replaced"));
        SceneObject* target = runtime.scene().findByName(object);
        if (!target) {
            log::warning(cat("host: message ", loggedPart(method), " for missing object \"", loggedPart(object), "\""));
            continue;
        }
        if (!target->hasOperation(method)) {
            log::warning(
                cat("host: object \"", loggedPart(object), "\" has no operation \"", loggedPart(method), "\""));
            continue;
        }
        target->sendMessage(method, Value(std::move(argument)));
    }
}

} // namespace engine::platform
