/*
 * Support code for tests that let Java and the engine call each other inside one process. SetUp
 * starts a Java VM, creates the test activity, wraps both in a JniHost behind a HostBridge, and
 * loads a headless scene with objects that receive the calls. Received texts are stored with the
 * frame number and whether they came on the main thread. Tests advance the scene through frames or
 * framesUntil, and TearDown releases the activity.
 */
#include "tests/engine/platform/jni/JavaTestHost.h"

#include <chrono>
#include <cstdlib>
#include <jni.h>

namespace test {

// Returns null when the VM cannot start, with the reason in why. -Xcheck:jni makes the VM check
// the arguments and state of JNI calls.
engine::platform::EmbeddedJvm* testJvm(std::string& why) {
    // -Xrs: the VM leaves SIGINT and SIGTERM to the test runner; -XX:-UsePerfData: it writes
    // no statistics file into /tmp for every test process.
    const std::vector<std::string> options = {"-Xcheck:jni", "-Xrs", "-XX:-UsePerfData"};
    return engine::platform::EmbeddedJvm::start(SNIPER_HOST_CLASSES, options, why);
}

bool javaExceptionPending(engine::platform::EmbeddedJvm& jvm) {
    // Stays null when the calling thread is not attached to the VM, and the answer is then false.
    JNIEnv* env = nullptr;
    static_cast<JavaVM*>(jvm.javaVm())->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env && env->ExceptionCheck();
}

void AdvertListener::describe(engine::TypeBuilder<AdvertListener>& type) {
    type.operation("onRetrurnBtnStr", &AdvertListener::onRetrurnBtnStr);
    type.operation("onSenderDone", &AdvertListener::onSenderDone);
    type.operation("onBulk", &AdvertListener::onBulk);
}

namespace {
// A frame of -1 means that no counter was connected when the text came in.
Heard heard(const std::string& text, const int* frame, std::thread::id mainThread) {
    return {text, frame ? *frame : -1, std::this_thread::get_id() == mainThread};
}
} // namespace

void AdvertListener::onRetrurnBtnStr(const std::string& text) { data.push_back(heard(text, frame, mainThread)); }
void AdvertListener::onSenderDone(const std::string& text) { done.push_back(heard(text, frame, mainThread)); }
void AdvertListener::onBulk(const std::string& text) { bulk.push_back(heard(text, frame, mainThread)); }

void HostRecorder::describe(engine::TypeBuilder<HostRecorder>& type) {
    type.operation("onHostCall", &HostRecorder::onHostCall);
    type.operation("onEcho", &HostRecorder::onEcho);
}

engine::platform::JniHostSetup testSetup(engine::platform::EmbeddedJvm& jvm, void* activity) {
    engine::platform::JniHostSetup setup;
    setup.javaVm = jvm.javaVm();
    setup.activity = activity;
    setup.bridgeClass = kTestBridge;
    return setup;
}

void JniHostTest::SetUp() {
    std::string why;
    jvm = testJvm(why);
    if (!jvm) {
        // scripts/deps.sh installs the JDK; only a machine set up without one may skip.
        if (std::getenv("SNIPER_ALLOW_NO_JDK")) GTEST_SKIP() << "no Java VM on this machine: " << why;
        FAIL() << "no Java VM: " << why << " (set SNIPER_ALLOW_NO_JDK=1 on machines without a JDK)";
    }
    activity = jvm->newObject(kTestActivity, {}, why);
    ASSERT_NE(activity, nullptr) << why;
    auto backend = engine::platform::JniHost::create(testSetup(*jvm, activity));
    ASSERT_NE(backend, nullptr);
    // The plain pointer is taken before the move below hands ownership to the bridge, and is valid
    // only as long as the bridge keeps the backend.
    host = backend.get();
    bridge = &headless.runtime().addSystem(std::make_unique<engine::platform::HostBridge>(std::move(backend)));
    headless.load([this](engine::Scene& s) {
        listener = s.createObject("ADManager").addComponent<AdvertListener>();
        listener->frame = &frame;
        listener->mainThread = std::this_thread::get_id();
        recorder = s.createObject("HostRecorder").addComponent<HostRecorder>();
    });
}

void JniHostTest::TearDown() {
    // TearDown also runs after a SetUp that skipped or failed, so either pointer may be null here.
    if (jvm && activity) jvm->deleteObject(activity);
}

void JniHostTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Counted up before the frame runs, so a call delivered during the first frame is recorded
        // as frame 1.
        ++frame;
        headless.frames(1);
    }
}

bool JniHostTest::framesUntil(const std::function<bool()>& done) {
    // A bound on waiting for Java threads, far above what they need; not a speed check.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tested before the first frame, so nothing runs if it already holds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace test
