#include "engine/platform/jni/internal/JniMessageSink.h"

#include "engine/platform/jni/internal/JniText.h"

#include <new>
#include <utility>

namespace engine::platform::jni {

MessageSink& MessageSink::instance() {
    static MessageSink sink;
    return sink;
}

void MessageSink::open(const void* owner) {
    const std::lock_guard lock(m_mutex);
    m_owner = owner;
    m_queue = nullptr;
    m_held.clear();
}

void MessageSink::setQueue(const void* owner, HostMessageQueue* queue) {
    const std::lock_guard lock(m_mutex);
    if (m_owner != owner) return;
    m_queue = queue;
    if (!m_queue) return;
    for (HostMessage& message : m_held) m_queue->post(std::move(message));
    m_held.clear();
}

void MessageSink::close(const void* owner) {
    const std::lock_guard lock(m_mutex);
    if (m_owner != owner) return;
    m_owner = nullptr;
    m_queue = nullptr;
    m_held.clear();
}

void MessageSink::post(HostMessage message) {
    const std::lock_guard lock(m_mutex);
    if (m_queue)
        m_queue->post(std::move(message));
    else if (m_owner)
        m_held.push_back(std::move(message));
    else
        ++m_dropped;
}

namespace {
void JNICALL sendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
    // No C++ exception may unwind into the Java frames that called us, and an exception thrown
    // at the SDK's thread could end it: a message we have no memory to copy is counted and lost.
    try {
        HostMessage message{readString(env, object), readString(env, method), readString(env, argument)};
        MessageSink::instance().post(std::move(message));
    } catch (const std::bad_alloc&) {
        MessageSink::instance().countDropped();
    }
}
} // namespace

bool registerSendMessage(JNIEnv* env, jclass messageClass) {
    JNINativeMethod method{const_cast<char*>("sendMessage"),
                           const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                           reinterpret_cast<void*>(&sendMessage)};
    return env->RegisterNatives(messageClass, &method, 1) == JNI_OK;
}

} // namespace engine::platform::jni
