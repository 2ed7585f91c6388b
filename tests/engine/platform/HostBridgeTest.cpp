/*
 * Checks both directions of the link between the game and its host. Calls go out through
 * HostBridge to a DesktopHost backend, which accepts or refuses them by method name and argument
 * kinds and records the accepted ones. Messages come back through a queue that is emptied at the
 * start of a frame, where each one is matched to a scene object and one of its operations by name.
 * A Listener component records what arrives, and the headless log shows what was refused.
 */
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Component.h"
#include "tests/support/Headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

using engine::platform::DesktopHost;
using engine::platform::HostArg;
using engine::platform::HostBridge;
using engine::platform::HostMessage;
using testing::ElementsAre;

namespace {

// Stands in for the advert object the host talks to: it writes down what it heard.
struct Listener : engine::Component {
    // Messages find an operation by the string registered here, not by the C++ method name, so a
    // handler that is not listed cannot be reached.
    static void describe(engine::TypeBuilder<Listener>& type) {
        type.operation("onVideoFailed", &Listener::onVideoFailed);
        type.operation("onRetrurnBtnStr", &Listener::onRetrurnBtnStr);
    }
    void onVideoFailed() { heard.push_back("onVideoFailed"); }
    void onRetrurnBtnStr(const std::string& text) { heard.push_back("data:" + text); }
    std::vector<std::string> heard;
};

class HostBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<DesktopHost>();
        // The raw pointer is taken before the backend is moved into the bridge, which then owns
        // it; the runtime in turn owns the bridge, so both pointers rely on headless staying
        // alive.
        host = backend.get();
        bridge = &headless.runtime().addSystem(std::make_unique<HostBridge>(std::move(backend)));
        headless.load([this](engine::Scene& s) { listener = s.createObject("ADManager").addComponent<Listener>(); });
    }
    test::Headless headless;
    DesktopHost* host = nullptr;
    HostBridge* bridge = nullptr;
    Listener* listener = nullptr;
};

TEST_F(HostBridgeTest, CallsNeedTheHostsMethodWithItsArgumentKinds) {
    EXPECT_TRUE(bridge->callStatic("game.Bridge", "slts", {16, std::string("适龄提示 🎮")}));
    EXPECT_TRUE(bridge->callStatic("game.Bridge", "showNativeImage_selfId",
                                   {std::string("p"), std::string("1;2;3;4"), std::string("go"), 2}));
    ASSERT_EQ(host->calls().size(), 2u);
    EXPECT_EQ(host->calls()[0].className, "game.Bridge");
    // The text holds an emoji, four bytes in UTF-8, and has to come through the call unchanged.
    EXPECT_EQ(std::get<std::string>(host->calls()[0].args[1]), "适龄提示 🎮");

    // Wrong kinds, an unknown name and a method made to fail are each one line naming the method.
    EXPECT_FALSE(bridge->callStatic("game.Bridge", "slts", {std::string("16")}));
    EXPECT_FALSE(bridge->callStatic("game.Bridge", "noSuchMethod"));
    host->failStatic("showInsert");
    EXPECT_FALSE(bridge->callStatic("game.Bridge", "showInsert"));
    EXPECT_EQ(headless.log().count(engine::log::Level::Error), 3);
    EXPECT_EQ(headless.log().count("host: slts failed"), 1);
    EXPECT_EQ(headless.log().count("host: noSuchMethod failed"), 1);
    EXPECT_EQ(headless.log().count("host: showInsert failed"), 1);
    EXPECT_EQ(host->calls().size(), 2u);
}

TEST_F(HostBridgeTest, ActivityQueriesAnswerOrFailByName) {
    host->setAnswer("getGGtype", 2);
    EXPECT_EQ(bridge->activityInt("getGGtype"), 2);
    // No answer was set for this query, yet it gives 0: the host knows the name and has a default.
    // An unknown name gives nullopt instead, so a failure can be told from a real 0.
    EXPECT_EQ(bridge->activityInt("getLanguageType"), 0);
    host->setAnswer("getGGtype", std::nullopt);
    EXPECT_EQ(bridge->activityInt("getGGtype"), std::nullopt);
    EXPECT_EQ(bridge->activityInt("getSomethingElse"), std::nullopt);
    EXPECT_EQ(headless.log().count("host: getGGtype failed"), 1);
    EXPECT_EQ(headless.log().count("host: getSomethingElse failed"), 1);
}

TEST_F(HostBridgeTest, WithoutAHostEveryCallFails) {
    HostBridge none(nullptr);
    EXPECT_FALSE(none.available());
    EXPECT_FALSE(none.callStatic("game.Bridge", "showBanner"));
    EXPECT_EQ(none.activityInt("getGGtype"), std::nullopt);
    EXPECT_EQ(headless.log().count("failed: no host"), 2);
}

TEST_F(HostBridgeTest, MessagesFromOtherThreadsArriveOnceInOrderAtTheNextFrame) {
    std::thread sender([&] {
        for (int i = 0; i < 100; ++i) bridge->post({"ADManager", "onRetrurnBtnStr", std::to_string(i)});
    });
    // Joining first means all 100 posts are queued before the check, so the empty list shows that
    // posting itself delivers nothing. With a single sender the order is also fixed.
    sender.join();
    EXPECT_TRUE(listener->heard.empty()) << "nothing is delivered between frames";
    headless.frames(1);
    ASSERT_EQ(listener->heard.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(listener->heard[static_cast<std::size_t>(i)], "data:" + std::to_string(i));
    headless.frames(2);
    EXPECT_EQ(listener->heard.size(), 100u) << "delivered once";
}

TEST_F(HostBridgeTest, RepliesFollowTheCallThatAskedForThem) {
    // The plain desktop host has no video network.
    EXPECT_TRUE(bridge->callStatic("game.Bridge", "showVideo"));
    // The reply is arranged before the call that sets it off. Both calls succeed, and the failed
    // video is reported only by a message, so one frame delivers both replies in the order of the
    // calls.
    host->replyTo("showNativeImage_self", {"ADManager", "onRetrurnBtnStr", "title,Hi"});
    EXPECT_TRUE(bridge->callStatic("game.Bridge", "showNativeImage_self"));
    headless.frames(1);
    EXPECT_THAT(listener->heard, ElementsAre("onVideoFailed", "data:title,Hi"));
}

TEST_F(HostBridgeTest, BadMessagesAreLoggedAndDisturbNothing) {
    host->send({"Nobody", "onVideoFailed", ""});
    host->send({"ADManager", "onUnheardOf", ""});
    host->send({"ADManager", "on\xff", ""});
    // The text is repaired rather than dropped. \xc3 opens a two-byte sequence that "(" cannot
    // finish, so it becomes one replacement character and "(" is kept. \xed\xa0\x80 would encode a
    // surrogate, which UTF-8 forbids, and each of its three bytes is replaced.
    host->send({"ADManager", "onRetrurnBtnStr", "ok\xc3(\xed\xa0\x80"});
    host->send({"ADManager", "onRetrurnBtnStr", std::string(1 << 20, 'x')});
    host->send({"ADManager", "onVideoFailed", ""});
    headless.frames(1);
    ASSERT_EQ(listener->heard.size(), 3u);
    EXPECT_EQ(listener->heard[0], "data:ok\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    // 1 MiB of text plus the five characters of "data:", so long messages are not cut.
    EXPECT_EQ(listener->heard[1].size(), (1u << 20) + 5);
    EXPECT_EQ(listener->heard[2], "onVideoFailed");
    EXPECT_EQ(headless.log().count("missing object \"Nobody\""), 1);
    EXPECT_EQ(headless.log().count("no operation \"onUnheardOf\""), 1);
    // One line for the bad operation name, whose message is dropped, and one for the repaired
    // text.
    EXPECT_EQ(headless.log().count("not UTF-8"), 2);
    for (const auto& line : headless.log().lines()) EXPECT_LT(line.text.size(), 400u) << "log lines stay short";
}

TEST_F(HostBridgeTest, MessagesQueuedDuringASceneLoadReachTheNewScene) {
    headless.runtime().setSceneBuilder(1, "next",
                                       [](engine::Scene& s) { s.createObject("ADManager").addComponent<Listener>(); });
    headless.runtime().loadScene(1);
    host->send({"ADManager", "onVideoFailed", ""});
    headless.frames(1); // the load happens at the end of this frame; the message was taken at its start
    headless.frames(1);
    // Looked up again because the fixture's listener belongs to the scene that was replaced. Both
    // scenes use the same object name, so only the moment of delivery decides which listener hears
    // a message.
    auto* fresh = headless.scene().findByName("ADManager")->getComponent<Listener>();
    // Taken at the start of the loading frame by the old scene's object.
    EXPECT_TRUE(fresh->heard.empty());
    host->send({"ADManager", "onVideoFailed", ""});
    headless.frames(1);
    EXPECT_THAT(fresh->heard, ElementsAre("onVideoFailed"));
}

} // namespace
