#include "engine/platform/jni/Utf16.h"
#include "tests/engine/platform/jni/JavaTestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <jni.h>
#include <map>

using engine::platform::HostArg;
using engine::platform::HostBridge;
using engine::platform::JniHost;

namespace test {
namespace {

TEST_F(JniHostTest, MessagesFromAJavaThreadArriveOnceInOrderAtTheNextFrame) {
    frames(1);
    // The Java thread has sent them all when the call returns; none is delivered between frames.
    ASSERT_TRUE(bridge->callStatic(kTestSender, "sendFromThread", {500}));
    EXPECT_TRUE(listener->data.empty());
    frames(1);
    ASSERT_EQ(listener->data.size(), 500u);
    for (std::size_t i = 0; i < listener->data.size(); ++i) {
        EXPECT_EQ(listener->data[i].text, std::to_string(i));
        EXPECT_EQ(listener->data[i].frame, 2);
        EXPECT_TRUE(listener->data[i].onMainThread);
    }
    frames(3);
    EXPECT_EQ(listener->data.size(), 500u) << "each message is delivered once";
}

TEST_F(JniHostTest, MessagesFromJavaThreadsSendingWhileFramesRunAreNeverLostNorDoubled) {
    constexpr int kThreads = 4;
    constexpr int kCount = 400;
    ASSERT_TRUE(bridge->callStatic(kTestSender, "startSending", {kThreads, kCount}));
    ASSERT_TRUE(framesUntil([&] { return listener->done.size() == kThreads; }));
    frames(1);

    // Each thread's messages in the order it sent them, every one of them once.
    std::map<std::string, int> next;
    for (const Heard& heard : listener->data) {
        const std::size_t colon = heard.text.find(':');
        ASSERT_NE(colon, std::string::npos) << heard.text;
        const std::string thread = heard.text.substr(0, colon);
        EXPECT_EQ(heard.text.substr(colon + 1), std::to_string(next[thread]++)) << heard.text;
        EXPECT_TRUE(heard.onMainThread);
    }
    EXPECT_EQ(next.size(), static_cast<std::size_t>(kThreads));
    for (const auto& [thread, count] : next) EXPECT_EQ(count, kCount) << "thread " << thread;
    EXPECT_EQ(listener->data.size(), static_cast<std::size_t>(kThreads * kCount));
    for (const Heard& done : listener->done) EXPECT_TRUE(done.onMainThread);
}

TEST_F(JniHostTest, MessagesSentBeforeTheBridgeTakesTheBackendAreHeldForIt) {
    auto backend = JniHost::create(testSetup(*jvm, activity));
    ASSERT_NE(backend, nullptr);
    const std::vector<HostArg> three = {3};
    ASSERT_TRUE(backend->callStatic(kTestSender, "sendFromThread", three).ok);
    // The new backend took the messages over from the fixture's; its bridge gets the three.
    auto& second = headless.runtime().addSystem(std::make_unique<HostBridge>(std::move(backend)));
    EXPECT_EQ(second.queue().pending(), 3u);
    frames(1);
    ASSERT_EQ(listener->data.size(), 3u);
    EXPECT_EQ(listener->data[2].text, "2");
}

TEST_F(JniHostTest, MessagesAfterTheBackendIsGoneAreDroppedSafely) {
    // The backend that started last takes the messages; here it closes (the app is ending) and
    // its queue is gone while the SDK still sends.
    {
        auto later = std::make_unique<HostBridge>(JniHost::create(testSetup(*jvm, activity)));
        ASSERT_TRUE(later->available());
    }
    JNIEnv* env = nullptr;
    static_cast<JavaVM*>(jvm->javaVm())->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    ASSERT_NE(env, nullptr);
    jclass messages = env->FindClass("com/sniper/host/GameMessages");
    ASSERT_NE(messages, nullptr);
    jmethodID send =
        env->GetStaticMethodID(messages, "sendMessage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_NE(send, nullptr);
    jstring text = env->NewStringUTF("late");
    env->CallStaticVoidMethod(messages, send, text, text, text);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(messages);
    frames(1);
    EXPECT_TRUE(listener->data.empty());
}

// Seeded rounds of malformed messages from a Java thread: unknown objects and names, null
// fields, lone surrogates in every field, megabyte arguments. None may disturb the sound ones.
TEST_F(JniHostTest, MalformedMessagesFromJavaLoseNoSoundOne) {
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(engine::cat("seed ", seed));
        listener->data.clear();
        listener->done.clear();
        listener->bulk.clear();
        headless.log().clear();
        ASSERT_TRUE(bridge->callStatic(kTestSender, "sendMalformed", {seed, 400}));
        frames(1);
        ASSERT_EQ(listener->done.size(), 1u);
        const std::string& counts = listener->done[0].text;
        const int sound = std::stoi(counts.substr(0, counts.find(',')));
        const int bulk = std::stoi(counts.substr(counts.find(',') + 1));

        int next = 0;
        for (const Heard& heard : listener->data) {
            if (heard.text.empty()) continue; // a null argument
            EXPECT_EQ(heard.text, engine::cat("#", next++));
        }
        EXPECT_EQ(next, sound);
        ASSERT_EQ(listener->bulk.size(), static_cast<std::size_t>(bulk));
        for (const Heard& heard : listener->bulk) {
            // A megabyte of 'x' less the lone surrogate, which came as U+FFFD (three bytes).
            EXPECT_EQ(heard.text.size(), (1u << 20) - 1 + 3);
            EXPECT_EQ(std::count(heard.text.begin(), heard.text.end(), 'x'), (1 << 20) - 1);
        }
        EXPECT_GT(headless.log().count("for missing object"), 0);
        EXPECT_GT(headless.log().count("has no operation"), 0);
        EXPECT_EQ(headless.log().count(engine::log::Level::Error), 0);
        for (const auto& line : headless.log().lines()) EXPECT_LT(line.text.size(), 400u);
    }
    EXPECT_FALSE(javaExceptionPending(*jvm));
    EXPECT_TRUE(bridge->callStatic(kTestBridge, "showBanner"));
}

} // namespace
} // namespace test
