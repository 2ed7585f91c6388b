#pragma once

#include "engine/platform/HostBridge.h"

#include <atomic>
#include <cstdint>
#include <jni.h>
#include <mutex>
#include <vector>

namespace engine::platform::jni {

/// Where the native GameMessages.sendMessage hands a message to the game, from any Java thread.
/// One per process, because a registered native method knows no object of ours. The backend
/// that started last owns it: until its bridge gives it the message queue, messages are held;
/// once the backend is gone they are dropped (the game is closing). The mutex guards only which
/// queue is current, so that a Java thread never posts into a queue being destroyed; the queue's
/// own lock is where the message changes hands.
class MessageSink {
public:
    static MessageSink& instance();

    /// Main thread. `owner` starts taking messages; held until `setQueue`.
    void open(const void* owner);
    /// Main thread. Messages held so far move into `queue`, oldest first; later ones go straight in.
    void setQueue(const void* owner, HostMessageQueue* queue);
    /// Main thread. From now on messages are dropped, unless another owner has opened since.
    void close(const void* owner);

    /// Any thread.
    void post(HostMessage message);
    /// Messages that arrived while no backend was open, or that there was no memory to copy.
    std::uint64_t dropped() const { return m_dropped.load(); }
    void countDropped() { ++m_dropped; }

private:
    std::mutex m_mutex;
    const void* m_owner = nullptr;
    HostMessageQueue* m_queue = nullptr;
    std::vector<HostMessage> m_held;
    std::atomic<std::uint64_t> m_dropped{0};
};

/// Registers the static native `sendMessage(String, String, String)` of `messageClass`. False,
/// with Java's exception pending, when the class has no such native method.
bool registerSendMessage(JNIEnv* env, jclass messageClass);

} // namespace engine::platform::jni
