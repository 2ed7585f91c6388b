#pragma once

#include <jni.h>
#include <string>
#include <string_view>

namespace engine::platform::jni {

/// A Java string of UTF-8 `text`, a local reference (null, with Java's OutOfMemoryError pending,
/// when the VM has no room). Built from UTF-16 through NewString: NewStringUTF reads Java's
/// modified UTF-8, which garbles every character past U+FFFF. `scratch` is the caller's reused
/// buffer; `repaired` says whether bytes that are not UTF-8 became U+FFFD.
jstring newString(JNIEnv* env, std::string_view text, std::u16string& scratch, bool& repaired);

/// The UTF-8 of a Java string, lone surrogates as U+FFFD; null reads as empty.
std::string readString(JNIEnv* env, jstring text);

/// Pops the local frame it pushed however the scope ends, so that no local reference outlives
/// a call even when the call fails half-way. The game's main thread never returns to Java, so a
/// reference left behind would stay until the process ends.
class LocalFrame {
public:
    LocalFrame(JNIEnv* env, jint capacity) : m_env(env), m_pushed(env->PushLocalFrame(capacity) == JNI_OK) {}
    ~LocalFrame() {
        if (m_pushed) m_env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    /// False when the VM had no room; its OutOfMemoryError is then pending.
    bool pushed() const { return m_pushed; }

private:
    JNIEnv* m_env;
    bool m_pushed;
};

} // namespace engine::platform::jni
