#pragma once

#include "engine/platform/HostBridge.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine::platform {

/// What the JNI backend is given at start. The two handles are JNI's own types, passed opaque so
/// that jni.h stays inside this folder.
struct JniHostSetup {
    /// The process's `JavaVM*` (the phone's runtime hands it to JNI_OnLoad).
    void* javaVm = nullptr;
    /// The current activity, a `jobject` valid on the calling thread (a local reference of the
    /// native call that starts the game, or a global one); the backend keeps its own reference.
    void* activity = nullptr;
    /// The SDK's bridge class, dotted. Checked at start: without it there are no adverts.
    std::string bridgeClass = "com.sniper.host.HostBridge";
    /// Our class with the static native `sendMessage(String object, String method, String
    /// argument)` through which the SDK answers.
    std::string messageClass = "com.sniper.host.GameMessages";
};

/// The host backend of the phone build: static calls on the SDK's bridge class and the two
/// activity queries through JNI, and the SDK's messages from any Java thread into the bridge's
/// queue. Classes and method IDs are looked up once and kept; every local reference a call makes
/// is released however it ends; a Java exception is cleared and becomes the call's failure
/// (its class and message), never left pending. Calls come from the main thread, which is
/// attached to the VM on first use if it is not a Java thread.
class JniHost final : public HostBackend {
public:
    /// The backend, or null with one log line naming what is missing (no VM, no activity, no
    /// bridge or message class, the native method not registered): the game then runs with
    /// `HostBridge(nullptr)` and plays without adverts. Call it on a thread attached to the VM
    /// whose class loader sees the game's classes (on the phone: inside the activity's native
    /// call that starts the game).
    static std::unique_ptr<JniHost> create(const JniHostSetup& setup);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    std::string_view name() const override { return "jni"; }
    HostCallResult activityInt(std::string_view method) override;
    HostCallResult callStatic(std::string_view className, std::string_view method,
                              std::span<const HostArg> args) override;
    void attach(HostMessageQueue& queue) override;

private:
    struct State;
    JniHost();
    std::unique_ptr<State> m_state;
};

} // namespace engine::platform
