/*
 * Boots one Java VM for the process and makes Java objects in it for native callers. The first
 * successful start fills a static pointer that later starts return. The object keeps just the VM
 * pointer and asks for the JNIEnv on each call, because a JNIEnv is valid on one thread only. New
 * objects leave as global references, which outlive the call's local frame and last until
 * deleteObject.
 */
#include "engine/platform/jni/EmbeddedJvm.h"

#include "engine/core/Log.h"
#include "engine/platform/jni/internal/JavaRefs.h"
#include "engine/platform/jni/internal/JniText.h"

#include <jni.h>
#include <vector>

namespace engine::platform {

namespace {
JNIEnv* envOf(void* vm) {
    // Stays null on a thread that is not attached to the VM; both callers test for that.
    JNIEnv* env = nullptr;
    static_cast<JavaVM*>(vm)->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}
} // namespace

EmbeddedJvm* EmbeddedJvm::start(std::string_view classPath, std::span<const std::string> options, std::string& why) {
    static EmbeddedJvm* running = nullptr;
    if (running) return running;

    std::vector<std::string> lines;
    lines.push_back(cat("-Djava.class.path=", classPath));
    lines.insert(lines.end(), options.begin(), options.end());
    // Built once lines is complete: each option points into a string held there, and a later
    // push_back could move those strings.
    std::vector<JavaVMOption> vmOptions(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) vmOptions[i].optionString = lines[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK) {
        why = cat("JNI_CreateJavaVM failed with ", result);
        return nullptr;
    }
    running = new EmbeddedJvm(vm); // lives as long as the process, as the VM does
    return running;
}

void* EmbeddedJvm::newObject(std::string_view className, std::span<const int> ints, std::string& why) {
    JNIEnv* env = envOf(m_vm);
    if (!env) {
        why = "this thread is not attached to the Java VM";
        return nullptr;
    }
    jni::JavaRefs refs;
    if (!refs.init(env, why)) return nullptr;
    const jni::LocalFrame frame(env, 4);
    std::string slashed(className);
    for (char& c : slashed)
        if (c == '.') c = '/';
    jclass cls = env->FindClass(slashed.c_str());
    // Two ints give "(II)V" and none give "()V"; JNI writes a constructor's return type as void.
    std::string signature = "(";
    for (std::size_t i = 0; i < ints.size(); ++i) signature += 'I';
    signature += ")V";
    // A failed step leaves its exception pending, so the steps after it are skipped until
    // takeException reads and clears it.
    jmethodID constructor = cls ? env->GetMethodID(cls, "<init>", signature.c_str()) : nullptr;
    std::vector<jvalue> values(ints.size());
    for (std::size_t i = 0; i < ints.size(); ++i) values[i].i = ints[i];
    jobject object = constructor ? env->NewObjectA(cls, constructor, values.data()) : nullptr;
    void* kept = object ? env->NewGlobalRef(object) : nullptr;
    if (!kept) why = cat("no ", className, signature, ": ", refs.takeException(env));
    refs.release(env);
    return kept;
}

void EmbeddedJvm::deleteObject(void* object) {
    if (JNIEnv* env = envOf(m_vm); env && object) env->DeleteGlobalRef(static_cast<jobject>(object));
}

} // namespace engine::platform
