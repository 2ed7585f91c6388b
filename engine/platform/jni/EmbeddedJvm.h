#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine::platform {

/// A Java VM started inside this process from the JDK's libjvm, for the desktop tests and
/// benchmarks of the JNI backend (on the phone the runtime brings its own VM, and nothing of the
/// game links libjvm). A process has at most one VM and it lives until the process ends: the VM
/// cannot be started again once destroyed. Main thread.
class EmbeddedJvm {
public:
    /// Starts the VM with `classPath` and further VM options ("-Xcheck:jni"), or returns the one
    /// already started (whatever it was started with). Null, with `why`, when it cannot start.
    static EmbeddedJvm* start(std::string_view classPath, std::span<const std::string> options, std::string& why);

    /// The `JavaVM*`.
    void* javaVm() const { return m_vm; }
    /// A new object of `className` (dotted) made by its constructor taking `ints` (none, or a
    /// list of Java ints), as a global reference (a `jobject`); null with `why` when it cannot be
    /// made. Release it with `deleteObject`.
    void* newObject(std::string_view className, std::span<const int> ints, std::string& why);
    void deleteObject(void* object);

private:
    explicit EmbeddedJvm(void* vm) : m_vm(vm) {}
    void* m_vm;
};

} // namespace engine::platform
