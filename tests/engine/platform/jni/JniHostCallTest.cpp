/*
 * Calls go from C++ into Java through the fixture's bridge, and each test looks at what comes
 * back. A call's own outcome is known at once, from its return value, the log and the check for a
 * pending Java exception. What Java received is known only after a frame has run, because the test
 * host reports it as messages to the recorder. The tests work through tables of good calls and of
 * refused ones, then through methods that throw, and make sound calls afterwards to show that a
 * failure leaves the backend usable.
 */
#include "engine/platform/DesktopHost.h"
#include "tests/engine/platform/jni/JavaTestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::log::Level;
using engine::platform::DesktopHost;
using engine::platform::HostArg;
using engine::platform::JniHost;
using testing::ElementsAreArray;

namespace test {
namespace {

// One call and the report it must produce. The kinds of the arguments matter as much as their
// values, since the backend looks the method up by a signature built from them.
struct BridgeCall {
    const char* method;
    std::vector<HostArg> args;
    // What the Java side reports it received; strings show each UTF-16 unit outside ASCII.
    const char* received;
};

// Spells the argument kinds in order, one letter each, in the form DesktopHost::argumentKinds
// gives: {16, "text"} becomes "IS" and an empty list becomes "". Whatever is not an int counts as
// a string.
std::string kinds(const std::vector<HostArg>& args) {
    std::string text;
    for (const HostArg& arg : args) text += std::holds_alternative<int>(arg) ? 'I' : 'S';
    return text;
}

// Every static method of the SDK's bridge class, with the arguments the ad manager passes.
const std::vector<BridgeCall>& bridgeCalls() {
    static const std::vector<BridgeCall> calls = {
        {"showBanner", {}, "showBanner()"},
        {"hideBanner", {}, "hideBanner()"},
        {"hideNative", {}, "hideNative()"},
        {"showInsert", {}, "showInsert()"},
        {"showInsertIdIndex", {7}, "showInsertIdIndex(7)"},
        {"showInsertId", {std::string("level-end")}, "showInsertId(\"level-end\")"},
        {"showInsertSzie", {-3}, "showInsertSzie(-3)"},
        {"showVideo", {}, "showVideo()"},
        {"FullScreenVideo", {}, "FullScreenVideo()"},
        {"showNative", {120, -40, 2147483647}, "showNative(120,-40,2147483647)"},
        {"showNativeImage_self", {}, "showNativeImage_self()"},
        {"showNativeImage_selfId",
         {std::string("pos-1"), std::string("区域 🎮"), std::string("下载"), -2147483647 - 1},
         "showNativeImage_selfId(\"pos-1\",\"\\u533a\\u57df \\ud83c\\udfae\",\"\\u4e0b\\u8f7d\",-2147483648)"},
        {"nativeImageBtnClicked_self", {}, "nativeImageBtnClicked_self()"},
        {"yszc", {}, "yszc()"},
        {"more", {}, "more()"},
        {"haoping", {}, "haoping()"},
        {"slts", {16, std::string("适龄提示：16+")}, "slts(16,\"\\u9002\\u9f84\\u63d0\\u793a\\uff1a16+\")"},
        {"exitGame", {}, "exitGame()"},
        {"androidToast", {std::string("成功获得奖励")}, "androidToast(\"\\u6210\\u529f\\u83b7\\u5f97\\u5956\\u52b1\")"},
        {"onEvent", {std::string("level_3 \"won\"")}, "onEvent(\"level_3 \\u0022won\\u0022\")"},
        {"enterVivoGameCenter", {}, "enterVivoGameCenter()"},
    };
    return calls;
}

TEST_F(JniHostTest, EveryStaticMethodOfTheBridgeReceivesItsArguments) {
    std::vector<std::string> expected;
    for (const BridgeCall& call : bridgeCalls()) {
        // The same methods and kinds the desktop host knows.
        ASSERT_EQ(DesktopHost::argumentKinds(call.method), kinds(call.args)) << call.method;
        EXPECT_TRUE(bridge->callStatic(kTestBridge, call.method, call.args)) << call.method;
        expected.push_back(call.received);
    }
    EXPECT_EQ(headless.log().count(Level::Error), 0);
    EXPECT_FALSE(javaExceptionPending(*jvm));
    // The reports wait as messages until a frame runs, so the recorder has nothing to compare
    // before this line.
    frames(1);
    EXPECT_THAT(recorder->calls, ElementsAreArray(expected));

    // Looked-up classes and methods stay good however often they are used.
    recorder->calls.clear();
    // With 21 rows this makes 4200 calls and no frame in between, so their reports all queue up
    // and arrive together in the single frame below.
    for (int round = 0; round < 200; ++round)
        for (const BridgeCall& call : bridgeCalls())
            ASSERT_TRUE(bridge->callStatic(kTestBridge, call.method, call.args));
    frames(1);
    ASSERT_EQ(recorder->calls.size(), 200 * bridgeCalls().size());
    EXPECT_EQ(recorder->calls.back(), expected.back());
}

TEST_F(JniHostTest, ActivityQueriesAnswerWithTheActivitysInts) {
    // The answer is an optional, and an empty one equals no int, so a failed query cannot pass for
    // an answer.
    EXPECT_EQ(bridge->activityInt("getGGtype"), 2);
    EXPECT_EQ(bridge->activityInt("getLanguageType"), 1);

    // Another activity, another backend: the answers are that activity's own.
    std::string why;
    // The values include -1 and the largest int, which must come back as plain answers: failure is
    // told by the separate ok flag, not by a special number.
    for (const auto& [adType, language] : {std::pair{0, 0}, {3, 1}, {-1, 2147483647}}) {
        // The order matters: the first int is what getGGtype answers, the second what
        // getLanguageType answers.
        const std::vector<int> ints = {adType, language};
        void* other = jvm->newObject(kTestActivity, ints, why);
        ASSERT_NE(other, nullptr) << why;
        auto backend = JniHost::create(testSetup(*jvm, other));
        jvm->deleteObject(other); // the backend holds its own reference
        ASSERT_NE(backend, nullptr);
        EXPECT_EQ(backend->activityInt("getGGtype").value, adType);
        EXPECT_EQ(backend->activityInt("getLanguageType").value, language);
        EXPECT_TRUE(backend->activityInt("getGGtype").ok);
    }
}

// A call that must fail. The names are views with a length of their own, so a row can hold a name
// with a NUL inside it.
struct Refusal {
    std::string_view className;
    std::string_view method;
    std::vector<HostArg> args;
    const char* line; // the one error line, in part
};

TEST_F(JniHostTest, MissingClassesMethodsAndBadNamesFailWithOneLineNamingThem) {
    // Signatures follow the arguments given, so a known name with the wrong arguments is a missing
    // method: slts with one string is looked up as (Ljava/lang/String;)V and showNative with two
    // ints as (II)V. Class names must have the dotted form; slashes and "[I", which JNI itself
    // uses, are refused. The length 11 covers "show", the NUL and "Banner"; without it the view
    // would end at the NUL and name "show". The log prints that NUL as '?'.
    const std::vector<Refusal> refusals = {
        {"com.sniper.testhost.NoSuchBridge",
         "showBanner",
         {},
         "host: showBanner failed: no Java class com.sniper.testhost.NoSuchBridge"},
        {kTestBridge,
         "noSuchMethod",
         {},
         "host: noSuchMethod failed: class com.sniper.testhost.TestBridge has no "
         "static method noSuchMethod()V"},
        {kTestBridge,
         "slts",
         {std::string("16")},
         "host: slts failed: class com.sniper.testhost.TestBridge has no static method slts(Ljava/lang/String;)V"},
        {kTestBridge, "showNative", {1, 2}, "has no static method showNative(II)V"},
        {"com/sniper/testhost/TestBridge",
         "showBanner",
         {},
         "\"com/sniper/testhost/TestBridge\" is not a Java class name"},
        {"com.sniper..TestBridge", "showBanner", {}, "is not a Java class name"},
        {"", "showBanner", {}, "\"\" is not a Java class name"},
        {"[I", "showBanner", {}, "is not a Java class name"},
        {kTestBridge, "show Banner", {}, "host: show Banner failed: \"show Banner\" is not a Java method name"},
        {kTestBridge, std::string_view("show\0Banner", 11), {}, "\"show?Banner\" is not a Java method name"},
        {kTestBridge, "<clinit>", {}, "\"<clinit>\" is not a Java method name"},
    };
    for (int attempt = 0; attempt < 2; ++attempt) { // a failed lookup is not kept as a good one
        for (const Refusal& refusal : refusals) {
            // Cleared for each row, so that the counts below belong to this call alone.
            headless.log().clear();
            EXPECT_FALSE(bridge->callStatic(refusal.className, refusal.method, refusal.args)) << refusal.line;
            EXPECT_EQ(headless.log().count(Level::Error), 1) << refusal.line;
            // Together with the count above, this shows that the only error is the expected one
            // and not some other failure.
            EXPECT_EQ(headless.log().count(refusal.line), 1) << refusal.line;
            EXPECT_FALSE(javaExceptionPending(*jvm)) << refusal.line;
        }
    }
    EXPECT_TRUE(bridge->callStatic(kTestBridge, "showBanner")) << "the backend still works";

    // The activity's side: a missing query and a method that is not an int query.
    for (const char* method : {"getNothing", "getName"}) {
        headless.log().clear();
        EXPECT_EQ(bridge->activityInt(method), std::nullopt);
        EXPECT_EQ(headless.log().count(Level::Error), 1);
        // The lookup asks for the name with the signature ()I, so a method that returns something
        // else is reported in the same words as one that does not exist.
        EXPECT_EQ(headless.log().count(engine::cat("host: ", method,
                                                   " failed: the activity com.sniper.testhost."
                                                   "TestActivity has no method ",
                                                   method, "()I")),
                  1);
        EXPECT_FALSE(javaExceptionPending(*jvm));
    }
}

TEST_F(JniHostTest, AJavaExceptionBecomesALoggedFailureWithNothingPending) {
    // The line break in the message must come out as a space, which keeps the failure on one log
    // line.
    EXPECT_FALSE(bridge->callStatic(kTestBridge, "raise", {std::string("no network 🎮\nretry later")}));
    // Hardly any JNI function may be called while an exception is pending, so one left behind here
    // would spoil the calls that follow.
    EXPECT_FALSE(javaExceptionPending(*jvm));
    EXPECT_EQ(headless.log().count("host: raise failed: com.sniper.testhost.TestBridge.raise threw "
                                   "java.lang.IllegalStateException: no network 🎮 retry later"),
              1);

    // An exception whose own message throws: both are cleared.
    EXPECT_FALSE(bridge->callStatic(kTestBridge, "raiseUnreadable"));
    EXPECT_FALSE(javaExceptionPending(*jvm));
    // TestBridge$1 is the name Java compilers give the first anonymous class in TestBridge;
    // another one placed ahead of it there would change this text.
    EXPECT_EQ(headless.log().count("host: raiseUnreadable failed: com.sniper.testhost.TestBridge.raiseUnreadable "
                                   "threw com.sniper.testhost.TestBridge$1 (its message could not be read)"),
              1);

    EXPECT_EQ(bridge->activityInt("getBroken"), std::nullopt);
    EXPECT_FALSE(javaExceptionPending(*jvm));
    EXPECT_EQ(headless.log().count("host: getBroken failed: the activity's getBroken() threw "
                                   "java.lang.IllegalArgumentException: activity query broke"),
              1);
    // The log is not cleared within this test, so the three failures so far add up, one error
    // each.
    EXPECT_EQ(headless.log().count(Level::Error), 3);

    // A long message stays one short line.
    EXPECT_FALSE(bridge->callStatic(kTestBridge, "raise", {std::string(100000, 'x')}));
    // The newest line is the one for the call just made: 100000 characters of message must shrink
    // to fewer than 400 bytes, prefix included.
    EXPECT_LT(headless.log().lines().back().text.size(), 400u);

    // The next calls go through as if nothing had happened.
    EXPECT_TRUE(bridge->callStatic(kTestBridge, "showInsertIdIndex", {4}));
    EXPECT_EQ(bridge->activityInt("getGGtype"), 2);
    frames(1);
    // The methods that threw left no report, so the one sound call stands alone.
    EXPECT_THAT(recorder->calls, testing::ElementsAre("showInsertIdIndex(4)"));
}

} // namespace
} // namespace test
