#pragma once

#include "engine/platform/HostBridge.h"
#include "engine/platform/jni/EmbeddedJvm.h"
#include "engine/platform/jni/JniHost.h"
#include "engine/scene/Component.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test {

inline constexpr const char* kTestBridge = "com.sniper.testhost.TestBridge";
inline constexpr const char* kTestSender = "com.sniper.testhost.TestSender";
inline constexpr const char* kTestActivity = "com.sniper.testhost.TestActivity";

/// The process's Java VM with our Java test host on its class path (null with `why` when it
/// cannot start). Started once; -Xcheck:jni makes the VM report any misuse of JNI.
engine::platform::EmbeddedJvm* testJvm(std::string& why);

/// Whether the calling thread has a Java exception pending.
bool javaExceptionPending(engine::platform::EmbeddedJvm& jvm);

/// One message as the scene object heard it: its argument, the frame it came in and whether it
/// came on the thread that runs the frames.
struct Heard {
    std::string text;
    int frame = 0;
    bool onMainThread = false;
};

/// Stands in for the advert object the SDK's messages go to.
struct AdvertListener : engine::Component {
    static void describe(engine::TypeBuilder<AdvertListener>& type);
    void onRetrurnBtnStr(const std::string& text);
    void onSenderDone(const std::string& text);
    void onBulk(const std::string& text);
    std::vector<Heard> data, done, bulk;
    int* frame = nullptr;
    std::thread::id mainThread;
};

/// Hears what the Java test host reports: each call it took ("showNative(1,2,3)") and echoes.
struct HostRecorder : engine::Component {
    static void describe(engine::TypeBuilder<HostRecorder>& type);
    void onHostCall(const std::string& text) { calls.push_back(text); }
    void onEcho(const std::string& text) { echoes.push_back(text); }
    std::vector<std::string> calls, echoes;
};

/// A headless runtime with the JNI backend on a Java test activity and the test bridge class,
/// and the two scene objects the test host talks to. Fails (or skips, when SNIPER_ALLOW_NO_JDK
/// is set) when there is no Java VM.
class JniHostTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Runs frames until `done` holds or a generous bound passes; false when it never did.
    bool framesUntil(const std::function<bool()>& done);
    void frames(int count);

    Headless headless;
    engine::platform::EmbeddedJvm* jvm = nullptr;
    void* activity = nullptr;
    engine::platform::JniHost* host = nullptr;
    engine::platform::HostBridge* bridge = nullptr;
    AdvertListener* listener = nullptr;
    HostRecorder* recorder = nullptr;
    int frame = 0;
};

/// The setup of a backend on `activity` with the test bridge class.
engine::platform::JniHostSetup testSetup(engine::platform::EmbeddedJvm& jvm, void* activity);

} // namespace test
