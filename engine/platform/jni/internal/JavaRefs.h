#pragma once

#include <jni.h>
#include <string>
#include <string_view>

namespace engine::platform::jni {

/// The few Java library classes and methods the backend itself needs, looked up once: naming
/// exceptions and classes, and loading classes through the loader of the game's own classes.
class JavaRefs {
public:
    /// False with `why` when the VM lacks its own library classes (it never should).
    bool init(JNIEnv* env, std::string& why);
    void release(JNIEnv* env);

    /// Clears the pending exception and says what it was ("java.lang.IllegalStateException: no
    /// network"), on one line and short. `missingMember` (when given) says whether it was a
    /// NoSuchMethodError.
    std::string takeException(JNIEnv* env, bool* missingMember = nullptr);
    /// Clears the pending exception when the VM has no room even to describe it.
    static std::string takeBare(JNIEnv* env);

    /// The class's name ("com.example.Activity").
    std::string className(JNIEnv* env, jclass cls);

    /// Keeps the class loader that loaded `cls` for later lookups.
    void keepLoaderOf(JNIEnv* env, jclass cls);
    /// The class through the kept loader (a local reference), or null with `exception` saying why.
    jclass loadClass(JNIEnv* env, std::string_view dotted, std::u16string& scratch, std::string& exception);

private:
    std::string describe(JNIEnv* env, jthrowable thrown);

    jclass m_noSuchMethod = nullptr; // global
    jmethodID m_classGetName = nullptr;
    jmethodID m_classGetLoader = nullptr;
    jmethodID m_throwableGetMessage = nullptr;
    jmethodID m_loaderLoadClass = nullptr;
    jobject m_loader = nullptr; // global
};

} // namespace engine::platform::jni
