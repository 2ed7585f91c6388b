/*
 * Starts JNI backends under awkward conditions and checks what the game is left with. When a piece
 * of the setup is missing, JniHost::create returns null after logging one line, and a HostBridge
 * built on that null refuses calls instead of crashing. The other test runs a backend's whole life
 * on a thread the VM does not know, and checks that the thread is attached for the calls and
 * detached once the backend is destroyed.
 */
#include "tests/engine/platform/jni/JavaTestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <jni.h>

using engine::log::Level;
using engine::platform::HostBridge;
using engine::platform::JniHost;
using engine::platform::JniHostSetup;

namespace test {
namespace {

// One way to spoil a setup: take receives a complete one and breaks a single part of it, so the
// logged reason can only concern that part.
struct MissingPiece {
    const char* what;
    std::function<void(JniHostSetup&)> take;
    const char* line;
};

TEST_F(JniHostTest, AMissingPieceAtStartIsSaidOnceAndTheGamePlaysWithoutAHost) {
    // The "native method" row names a class that does exist, which separates a class without the
    // native sendMessage from a class that cannot be found.
    const std::vector<MissingPiece> pieces = {
        {"VM", [](JniHostSetup& s) { s.javaVm = nullptr; }, "no Java VM"},
        {"activity", [](JniHostSetup& s) { s.activity = nullptr; }, "no activity"},
        {"bridge class", [](JniHostSetup& s) { s.bridgeClass = "com.sniper.host.HostBridge"; },
         "no Java class com.sniper.host.HostBridge (java.lang.ClassNotFoundException: com.sniper.host.HostBridge)"},
        {"message class", [](JniHostSetup& s) { s.messageClass = "com.sniper.host.NoMessages"; },
         "no Java class com.sniper.host.NoMessages"},
        {"native method", [](JniHostSetup& s) { s.messageClass = kTestBridge; },
         "class com.sniper.testhost.TestBridge has no native sendMessage(String, String, String)"},
        {"bad class name", [](JniHostSetup& s) { s.bridgeClass = "com/sniper/host/HostBridge"; },
         "\"com/sniper/host/HostBridge\" is not a Java class name"},
    };
    for (const MissingPiece& piece : pieces) {
        SCOPED_TRACE(piece.what);
        headless.log().clear();
        JniHostSetup setup = testSetup(*jvm, activity);
        piece.take(setup);
        auto backend = JniHost::create(setup);
        EXPECT_EQ(backend, nullptr);
        // Counts lines of any level, and must stop the test on failure because the checks below
        // read the first line.
        ASSERT_EQ(headless.log().lines().size(), 1u);
        // Only the start is compared, so a row may leave off the detail that follows, as the
        // "message class" row does with the exception.
        EXPECT_THAT(headless.log().lines()[0].text,
                    testing::StartsWith(engine::cat("host: no Java host, ", piece.line)));
        EXPECT_THAT(headless.log().lines()[0].text, testing::EndsWith("; the game plays without adverts"));
        EXPECT_FALSE(javaExceptionPending(*jvm));

        // The app's fallback: a bridge without a host, whose calls fail plainly.
        HostBridge none(std::move(backend));
        EXPECT_FALSE(none.available());
        EXPECT_FALSE(none.callStatic(kTestBridge, "showBanner"));
    }
    // The fixture's backend still takes calls and messages.
    ASSERT_TRUE(bridge->callStatic(kTestBridge, "hideBanner"));
    // The report travels back as a message, so it arrives only if the failed starts left message
    // delivery with the fixture's backend.
    frames(1);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"hideBanner()"});
}

// On the phone the game's main thread may be a native thread the VM has never seen.
TEST_F(JniHostTest, ANativeMainThreadIsAttachedForItsCallsAndDetachedAfter) {
    JavaVM* vm = static_cast<JavaVM*>(jvm->javaVm());
    // All start false, so an early return from the thread, when no backend could be made, fails
    // the checks at the end.
    bool ok = false, queried = false, detachedAfter = false, unattachedBefore = false;
    std::thread gameThread([&] {
        JNIEnv* env = nullptr;
        unattachedBefore = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED;
        {
            // The inner scope destroys the backend on this same thread before the second GetEnv
            // asks whether the thread is still attached.
            auto backend = JniHost::create(testSetup(*jvm, activity));
            if (!backend) return;
            const std::vector<engine::platform::HostArg> id = {std::string("线程")};
            ok = backend->callStatic(kTestBridge, "showInsertId", id).ok;
            queried = backend->activityInt("getGGtype").value == 2;
        }
        detachedAfter = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED;
    });
    // The thread writes to this function's locals by reference, so they may be read only after the
    // join.
    gameThread.join();
    EXPECT_TRUE(unattachedBefore);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(queried);
    EXPECT_TRUE(detachedAfter);
}

} // namespace
} // namespace test
