/*
 * Calls Java from native code and reports each outcome as a HostCallResult. create gets the VM's
 * JNIEnv, prepares the exception helper, finds the message class, keeps that class's loader and
 * only then looks for the bridge class, as the loader may be needed to find it. Each later call
 * fetches the thread's JNIEnv, checks the names, opens a local frame, takes the method ID from a
 * cache or the VM, calls, and turns an exception into a failure. All calls share the caches and
 * scratch buffers in State without a lock, so they must not overlap. Destruction closes the
 * message sink before the references go.
 */
#include "engine/platform/jni/JniHost.h"

#include "engine/core/Log.h"
#include "engine/platform/jni/internal/JavaRefs.h"
#include "engine/platform/jni/internal/JniMessageSink.h"
#include "engine/platform/jni/internal/JniText.h"

#include <jni.h>
#include <map>
#include <thread>
#include <vector>

namespace engine::platform {

using jni::LocalFrame;

namespace {
constexpr jint kJniVersion = JNI_VERSION_1_6;
// Room for what a call makes besides its arguments: a class lookup, an exception, its texts.
constexpr jint kFrameSlack = 8;
constexpr std::size_t kShownChars = 80;

// A refused name as a log line shows it: short, and control bytes (a NUL, a line break) as '?'.
std::string shown(std::string_view name) {
    std::string text(name.substr(0, kShownChars));
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // count as control bytes.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

bool isIdentifierStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$'; }
bool isIdentifierPart(char c) { return isIdentifierStart(c) || (c >= '0' && c <= '9'); }

// Names go to the VM as modified UTF-8, which a NUL byte or a '/' would quietly turn into another
// name; the SDK's names are plain ASCII identifiers, so nothing else is let through.
bool isJavaName(std::string_view name) {
    if (name.empty() || !isIdentifierStart(name.front())) return false;
    for (char c : name)
        if (!isIdentifierPart(c)) return false;
    return true;
}

// Checks one dotted part per round: "com.x.Host" passes as "com", "x" and "Host". An empty part
// fails, so "a..b", a leading dot and a trailing dot are refused, as is an empty name.
bool isClassName(std::string_view dotted) {
    while (true) {
        const std::size_t dot = dotted.find('.');
        if (!isJavaName(dotted.substr(0, dot))) return false;
        if (dot == std::string_view::npos) return true;
        dotted.remove_prefix(dot + 1);
    }
}

// "(ILjava/lang/String;)V" for an int and a string: the host's methods return nothing.
void appendSignature(std::string& out, std::span<const HostArg> args) {
    out += '(';
    for (const HostArg& arg : args) out += std::holds_alternative<int>(arg) ? "I" : "Ljava/lang/String;";
    out += ")V";
}
} // namespace

// Holds all the JNI handles, which keeps jni.h out of the header. The global references are raw
// handles that no destructor frees, so release has to run while a JNIEnv can still be had. The
// maps compare with std::less<>, which lets a string_view be looked up without building a string.
struct JniHost::State {
    struct ClassEntry {
        jclass cls = nullptr;                                  // global
        std::map<std::string, jmethodID, std::less<>> statics; // by name and signature
    };

    JavaVM* vm = nullptr;
    jni::JavaRefs refs;
    jobject activity = nullptr;     // global
    jclass activityClass = nullptr; // global
    std::string activityName;
    // Keyed by name alone, since each method looked up here has the signature "()I".
    std::map<std::string, jmethodID, std::less<>> activityMethods;
    std::map<std::string, ClassEntry, std::less<>> classes;
    bool attachedHere = false;
    // Detaching acts on the calling thread, so the destructor compares itself with this thread
    // first.
    std::thread::id attachedThread;

    // Reused by every call so that a cached call allocates nothing of ours.
    std::string key;
    // Passed to newString for each text, so its storage can be used again from call to call.
    std::u16string scratch;
    std::vector<jvalue> values;

    // The calling thread's JNI interface, attaching the thread when it is not yet a Java one.
    JNIEnv* env(std::string& why) {
        JNIEnv* env = nullptr;
        // A thread that is already attached returns at once, and its attachment is left for its
        // owner to end.
        const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
        if (got == JNI_OK) return env;
        if (got == JNI_EDETACHED) {
            JavaVMAttachArgs args{kJniVersion, const_cast<char*>("game main"), nullptr};
#ifdef __ANDROID__
            const jint attached = vm->AttachCurrentThread(&env, &args); // Android's jni.h takes JNIEnv**
#else
            const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
            if (attached == JNI_OK) {
                // Only the first thread attached here is remembered; later ones leave the record
                // as it is.
                if (!attachedHere) attachedHere = true, attachedThread = std::this_thread::get_id();
                return env;
            }
        }
        why = "this thread cannot be attached to the Java VM";
        return nullptr;
    }

    // The class named `dotted`, looked up once: through FindClass, and when that fails (a
    // native thread on the phone sees only the system's classes) through the loader of our own
    // classes. Null with `why` naming it.
    ClassEntry* findClass(JNIEnv* env, std::string_view dotted, std::string& why) {
        // A cached name was checked when it was first looked up, so the name check comes after
        // this. The returned pointer stays good as the cache grows, because std::map does not move
        // its entries.
        if (const auto it = classes.find(dotted); it != classes.end()) return &it->second;
        if (!isClassName(dotted)) {
            why = cat("\"", shown(dotted), "\" is not a Java class name");
            return nullptr;
        }
        std::string slashed(dotted);
        for (char& c : slashed)
            if (c == '.') c = '/';
        jclass cls = env->FindClass(slashed.c_str());
        std::string exception;
        if (!cls) {
            // The exception must be cleared before the loader is tried. Its text is kept as well:
            // with no loader yet, as for the message class, loadClass leaves it in place and it
            // becomes the reason given.
            exception = refs.takeException(env);
            cls = refs.loadClass(env, dotted, scratch, exception);
        }
        if (!cls) {
            why = cat("no Java class ", dotted, " (", exception, ")");
            return nullptr;
        }
        ClassEntry entry;
        // A local reference would end with the caller's frame, while the cache entry has to last
        // as long as the host. The method IDs cached beside it also stay valid only while the
        // class is loaded, which this reference ensures.
        entry.cls = static_cast<jclass>(env->NewGlobalRef(cls));
        env->DeleteLocalRef(cls);
        return &classes.emplace(std::string(dotted), std::move(entry)).first->second;
    }

    // Clearing the classes drops their method IDs too, so no ID outlives the class reference it
    // depends on.
    void release(JNIEnv* env) {
        for (auto& [name, entry] : classes) env->DeleteGlobalRef(entry.cls);
        classes.clear();
        if (activity) env->DeleteGlobalRef(activity);
        if (activityClass) env->DeleteGlobalRef(activityClass);
        activity = nullptr;
        activityClass = nullptr;
        refs.release(env);
    }
};

JniHost::JniHost() : m_state(std::make_unique<State>()) {}

// Each refusal after the host is made also destroys it, so the destructor gives back whatever was
// acquired up to then and detaches the thread if it was attached here.
std::unique_ptr<JniHost> JniHost::create(const JniHostSetup& setup) {
    const auto refuse = [](std::string_view why) {
        log::warning(cat("host: no Java host, ", why, "; the game plays without adverts"));
        return nullptr;
    };
    if (!setup.javaVm) return refuse("no Java VM");
    std::unique_ptr<JniHost> host(new JniHost());
    State& s = *host->m_state;
    s.vm = static_cast<JavaVM*>(setup.javaVm);
    std::string why;
    JNIEnv* env = s.env(why);
    if (!env) return refuse(why);
    // Declared after host and so destroyed before it: on a refusal the frame ends while the thread
    // is still attached.
    const LocalFrame frame(env, kFrameSlack);
    // The exception helper is not ready until init, so takeBare, which needs no method IDs, gives
    // the reason.
    if (!frame.pushed()) return refuse(cat("the Java VM has no room: ", jni::JavaRefs::takeBare(env)));
    if (!s.refs.init(env, why)) return refuse(why);

    // Our message class first: its loader is the one that finds the SDK's classes later on.
    State::ClassEntry* messages = s.findClass(env, setup.messageClass, why);
    if (!messages) return refuse(why);
    if (!jni::registerSendMessage(env, messages->cls))
        return refuse(cat("class ", setup.messageClass, " has no native sendMessage(String, String, String) (",
                          s.refs.takeException(env), ")"));
    s.refs.keepLoaderOf(env, messages->cls);
    // The entry itself is not needed here; the lookup proves that the class exists and leaves it
    // cached for callStatic.
    if (!s.findClass(env, setup.bridgeClass, why)) return refuse(why);

    if (!setup.activity) return refuse("no activity");
    const auto activity = static_cast<jobject>(setup.activity);
    // The caller's reference may be a local one that ends with its native call, so the host makes
    // a global one of its own.
    s.activity = env->NewGlobalRef(activity);
    jclass activityClass = env->GetObjectClass(activity);
    s.activityClass = static_cast<jclass>(env->NewGlobalRef(activityClass));
    s.activityName = s.refs.className(env, activityClass);
    if (!s.activity || !s.activityClass) return refuse("the activity could not be kept");

    // Opened last, so the sink is not given a host whose setup could still be refused.
    jni::MessageSink::instance().open(host.get());
    return host;
}

JniHost::~JniHost() {
    // Comes first because messages may arrive on other Java threads; the sink has to let go of
    // this host before its state is torn down.
    jni::MessageSink::instance().close(this);
    State& s = *m_state;
    if (!s.vm) return;
    std::string why;
    if (JNIEnv* env = s.env(why)) s.release(env);
    // A thread that was attached before the host used it stays attached, as does one attached here
    // when the host is destroyed on another thread.
    if (s.attachedHere && s.attachedThread == std::this_thread::get_id()) s.vm->DetachCurrentThread();
}

// The sink gets this host along with the queue, just as close does, so both calls say which host
// they speak for.
void JniHost::attach(HostMessageQueue& queue) {
    HostBackend::attach(queue);
    jni::MessageSink::instance().setQueue(this, &queue);
}

HostCallResult JniHost::activityInt(std::string_view method) {
    State& s = *m_state;
    std::string why;
    JNIEnv* env = s.env(why);
    if (!env) return HostCallResult::failure(why);
    if (!isJavaName(method)) return HostCallResult::failure(cat("\"", shown(method), "\" is not a Java method name"));
    const LocalFrame frame(env, kFrameSlack);
    if (!frame.pushed()) return HostCallResult::failure(cat("the Java VM has no room: ", s.refs.takeException(env)));

    jmethodID id = nullptr;
    if (const auto it = s.activityMethods.find(method); it != s.activityMethods.end()) {
        id = it->second;
    } else {
        const std::string name(method);
        id = env->GetMethodID(s.activityClass, name.c_str(), "()I");
        if (!id) {
            bool missing = false;
            // Only NoSuchMethodError means that the method is absent; a lookup can also fail for
            // other reasons, such as a class initialiser that throws, and then the exception's own
            // text is reported.
            const std::string exception = s.refs.takeException(env, &missing);
            if (missing)
                return HostCallResult::failure(cat("the activity ", s.activityName, " has no method ", name, "()I"));
            return HostCallResult::failure(cat("the activity ", s.activityName, ": ", exception));
        }
        // Stored only after a successful lookup, so a missing method is asked for again on the
        // next call.
        s.activityMethods.emplace(name, id);
    }
    const jint value = env->CallIntMethod(s.activity, id);
    // Checked before value is used, because the number returned by a call that threw means
    // nothing.
    if (env->ExceptionCheck())
        return HostCallResult::failure(cat("the activity's ", method, "() threw ", s.refs.takeException(env)));
    return HostCallResult::success(value);
}

HostCallResult JniHost::callStatic(std::string_view className, std::string_view method, std::span<const HostArg> args) {
    State& s = *m_state;
    std::string why;
    JNIEnv* env = s.env(why);
    if (!env) return HostCallResult::failure(why);
    if (!isJavaName(method)) return HostCallResult::failure(cat("\"", shown(method), "\" is not a Java method name"));
    // Each text argument takes one local reference, so two arguments ask for room for 2 + 8 = 10.
    const LocalFrame frame(env, static_cast<jint>(args.size()) + kFrameSlack);
    if (!frame.pushed()) return HostCallResult::failure(cat("the Java VM has no room: ", s.refs.takeException(env)));

    State::ClassEntry* entry = s.findClass(env, className, why);
    if (!entry) return HostCallResult::failure(why);
    // The signature is part of the key so that overloads stay apart: "show" with an int and a
    // string gives "show(ILjava/lang/String;)V", and with no arguments "show()V".
    s.key.assign(method);
    appendSignature(s.key, args);
    jmethodID id = nullptr;
    if (const auto it = entry->statics.find(s.key); it != entry->statics.end()) {
        id = it->second;
    } else {
        const std::string name(method);
        // Cuts the method name off the key again: for "show(I)V" the first 4 characters go and
        // "(I)V" is left.
        const std::string signature = s.key.substr(method.size());
        id = env->GetStaticMethodID(entry->cls, name.c_str(), signature.c_str());
        if (!id) {
            bool missing = false;
            const std::string exception = s.refs.takeException(env, &missing);
            if (missing)
                return HostCallResult::failure(cat("class ", className, " has no static method ", name, signature));
            return HostCallResult::failure(cat("class ", className, ": ", exception));
        }
        entry->statics.emplace(s.key, id);
    }

    // Slots may hold values from an earlier call, so the loop below sets every one. Ints are
    // stored directly, and texts become Java strings that live until the frame ends, after the
    // call.
    s.values.resize(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const int* number = std::get_if<int>(&args[i])) {
            s.values[i].i = *number;
            continue;
        }
        bool repaired = false;
        jstring text = jni::newString(env, std::get<std::string>(args[i]), s.scratch, repaired);
        if (!text)
            return HostCallResult::failure(cat("argument ", i + 1, " could not be made: ", s.refs.takeException(env)));
        if (repaired)
            log::warning(cat("host: ", method, ": argument ", i + 1, " was not UTF-8; bad bytes were replaced"));
        s.values[i].l = text;
    }
    // The values carry no types of their own; they are read by the signature behind id, which was
    // built from these same args and so matches them in number and order.
    env->CallStaticVoidMethodA(entry->cls, id, s.values.data());
    if (env->ExceptionCheck())
        return HostCallResult::failure(cat(className, ".", method, " threw ", s.refs.takeException(env)));
    return HostCallResult::success();
}

} // namespace engine::platform
