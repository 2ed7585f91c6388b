#pragma once

#include "engine/platform/HostBridge.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

/// What the desktop host answers and opens. The desktop game fills it from its options.
struct DesktopHostOptions {
    /// Answer to the activity query "getGGtype"; empty: the query fails as a missing method would.
    std::optional<int> adType = 0;
    /// Answer to "getLanguageType"; empty: the query fails.
    std::optional<int> languageType = 0;
};

/// A static call the desktop host received, kept for tests.
struct HostCall {
    std::string className;
    std::string method;
    std::vector<HostArg> args;
};

/// The host of the Linux game, in the same interface as the phone's JNI backend. It knows the
/// SDK's static methods and their argument kinds, and refuses a call it would not find on the
/// phone (an unknown name or the wrong arguments) the way the phone would. Tests script it: they
/// set the activity's answers, make methods fail, queue replies that follow a call and send
/// messages of their own; every call it took is recorded. Main thread only.
class DesktopHost : public HostBackend {
public:
    explicit DesktopHost(DesktopHostOptions options = {});
    ~DesktopHost() override;

    /// The scene object every message of the host is addressed to: the game's advert object.
    static constexpr std::string_view kReceiver = "ADManager";

    std::string_view name() const override { return "desktop"; }
    HostCallResult activityInt(std::string_view method) override;
    HostCallResult callStatic(std::string_view className, std::string_view method,
                              std::span<const HostArg> args) override;

    // --- scripting (tests) ---------------------------------------------------------------------
    /// The activity's answer to `method` from now on; empty makes the query fail.
    void setAnswer(std::string method, std::optional<int> answer);
    /// Static calls of `method` fail from now on, as if the host had no such method.
    void failStatic(std::string method);
    /// The next call of `method` is answered with `reply` (posted for the next frame) instead of
    /// what the host would do by itself. Replies queue up per method.
    void replyTo(std::string method, HostMessage reply);
    /// Posts `message` as if the host had sent it; it is delivered at the next frame.
    void send(HostMessage message);
    const std::vector<HostCall>& calls() const { return m_calls; }
    /// How many calls of `method` were taken.
    int callCount(std::string_view method) const;
    void clearCalls() { m_calls.clear(); }

    /// The arguments of the bridge class's static `method`, one letter each (I an int, S a
    /// string: "IS" for "slts"), or empty when the class has no such method.
    static std::optional<std::string_view> argumentKinds(std::string_view method);

protected:
    /// What the host does by itself with a call it took (no scripted reply): shows, opens, answers.
    /// The plain desktop host answers "showVideo" with "onVideoFailed" (no video network on a
    /// desktop) and only logs the rest.
    virtual void act(const HostCall& call);
    void post(HostMessage message);
    /// The call as one short log text: `showNative(30, 10, 40)`.
    static std::string describe(const HostCall& call);

private:
    DesktopHostOptions m_options;
    std::map<std::string, std::optional<int>, std::less<>> m_answers;
    std::map<std::string, bool, std::less<>> m_failing;
    std::map<std::string, std::deque<HostMessage>, std::less<>> m_replies;
    std::vector<HostCall> m_calls;
};

} // namespace engine::platform
