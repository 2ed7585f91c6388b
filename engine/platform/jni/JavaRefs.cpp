/*
 * Turns pending Java exceptions into short text and finds classes through a kept class loader.
 * init must succeed first, since it looks up the method IDs that the other calls use.
 * takeException clears the exception and passes it to describe, which joins the class name and
 * message into one line. keepLoaderOf stores the loader that loadClass asks later. The two global
 * references held here last until release, which needs a JNIEnv and so is called explicitly.
 */
#include "engine/platform/jni/internal/JavaRefs.h"

#include "engine/core/Log.h"
#include "engine/platform/jni/internal/JniText.h"

namespace engine::platform::jni {

namespace {
// An exception's text reaches one log line: long enough to recognise, never a page.
constexpr std::size_t kShownChars = 200;

std::string oneLine(std::string text) {
    // A text of 250 bytes keeps its first 200 and gains the three dots.
    if (text.size() > kShownChars) text.resize(kShownChars), text += "...";
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}
} // namespace

bool JavaRefs::init(JNIEnv* env, std::string& why) {
    const LocalFrame frame(env, 8);
    jclass classClass = env->FindClass("java/lang/Class");
    jclass throwable = env->FindClass("java/lang/Throwable");
    jclass loader = env->FindClass("java/lang/ClassLoader");
    jclass noSuchMethod = env->FindClass("java/lang/NoSuchMethodError");
    if (classClass && throwable && loader && noSuchMethod) {
        m_classGetName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
        m_classGetLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        m_throwableGetMessage = env->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;");
        m_loaderLoadClass = env->GetMethodID(loader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        // Kept as a global reference because takeException compares against the class itself; the
        // other classes are needed just for their method IDs, so their local references may go
        // with the frame.
        m_noSuchMethod = static_cast<jclass>(env->NewGlobalRef(noSuchMethod));
    }
    if (m_classGetName && m_classGetLoader && m_throwableGetMessage && m_loaderLoadClass && m_noSuchMethod) return true;
    // takeBare is used here because takeException relies on the very IDs that may be missing.
    why = cat("the Java VM lacks its own library (", takeBare(env), ")");
    return false;
}

void JavaRefs::release(JNIEnv* env) {
    if (m_noSuchMethod) env->DeleteGlobalRef(m_noSuchMethod);
    if (m_loader) env->DeleteGlobalRef(m_loader);
    // Nulling both makes a second release harmless and lets loadClass see that no loader is left.
    m_noSuchMethod = nullptr;
    m_loader = nullptr;
}

std::string JavaRefs::takeBare(JNIEnv* env) {
    if (!env->ExceptionCheck()) return "no exception";
    env->ExceptionClear();
    return "an exception that could not be read";
}

std::string JavaRefs::takeException(JNIEnv* env, bool* missingMember) {
    if (missingMember) *missingMember = false;
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "no exception";
    // Cleared before anything else, as JNI forbids most calls, IsInstanceOf and method calls among
    // them, while an exception is pending.
    env->ExceptionClear();
    if (missingMember) *missingMember = env->IsInstanceOf(thrown, m_noSuchMethod);
    std::string text = describe(env, thrown);
    env->DeleteLocalRef(thrown);
    return text;
}

std::string JavaRefs::describe(JNIEnv* env, jthrowable thrown) {
    const LocalFrame frame(env, 4);
    // A frame that could not be pushed leaves an exception of its own pending, which takeBare
    // clears without needing more references.
    if (!frame.pushed()) return takeBare(env);
    std::string text = className(env, env->GetObjectClass(thrown));
    // The exception's own code runs here and may throw in turn; that one is cleared too.
    const auto message = static_cast<jstring>(env->CallObjectMethod(thrown, m_throwableGetMessage));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        text += " (its message could not be read)";
    } else if (message) {
        text += ": " + readString(env, message);
    }
    return oneLine(std::move(text));
}

std::string JavaRefs::className(JNIEnv* env, jclass cls) {
    const LocalFrame frame(env, 2);
    if (!frame.pushed()) return takeBare(env);
    const auto name = static_cast<jstring>(env->CallObjectMethod(cls, m_classGetName));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "a Java class";
    }
    return readString(env, name);
}

void JavaRefs::keepLoaderOf(JNIEnv* env, jclass cls) {
    jobject loader = env->CallObjectMethod(cls, m_classGetLoader);
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (!loader) return; // the system's own classes: FindClass sees all there is
    // A second call replaces the loader, so the earlier global reference is given back first.
    if (m_loader) env->DeleteGlobalRef(m_loader);
    m_loader = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
}

jclass JavaRefs::loadClass(JNIEnv* env, std::string_view dotted, std::u16string& scratch, std::string& exception) {
    // Leaves exception untouched, so the caller still has the text of its own failed lookup.
    if (!m_loader) return nullptr;
    bool repaired = false;
    jstring name = newString(env, dotted, scratch, repaired);
    if (!name) {
        exception = takeException(env);
        return nullptr;
    }
    // ClassLoader.loadClass takes the name with dots, unlike FindClass, which wants slashes.
    const auto cls = static_cast<jclass>(env->CallObjectMethod(m_loader, m_loaderLoadClass, name));
    env->DeleteLocalRef(name);
    if (env->ExceptionCheck()) {
        exception = takeException(env);
        return nullptr;
    }
    return cls;
}

} // namespace engine::platform::jni
