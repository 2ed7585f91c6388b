/*
 * Stands in for the phone's host on the desktop by checking, recording and answering the calls the
 * game makes. Integer queries are looked up in a table filled from the options and changeable
 * later. A static call must match the method table in name and argument kinds; it is then
 * recorded, and either the next scripted reply is posted or act() decides what happens. Messages
 * back to the game go through post() to the message queue, never straight to the receiver.
 */
#include "engine/platform/DesktopHost.h"

#include "engine/core/Log.h"

#include <algorithm>

#include <array>
#include <utility>

namespace engine::platform {

namespace {
struct MethodKinds {
    std::string_view method;
    std::string_view kinds; // one letter per argument: I an int, S a string
};

// The static methods of the phone's bridge class and their arguments.
constexpr std::array kMethods = {
    MethodKinds{"showBanner", ""},
    MethodKinds{"hideBanner", ""},
    MethodKinds{"hideNative", ""},
    MethodKinds{"showInsert", ""},
    MethodKinds{"showInsertIdIndex", "I"},
    MethodKinds{"showInsertId", "S"},
    MethodKinds{"showInsertSzie", "I"},
    MethodKinds{"showVideo", ""},
    MethodKinds{"FullScreenVideo", ""},
    MethodKinds{"showNative", "III"},
    MethodKinds{"showNativeImage_self", ""},
    MethodKinds{"showNativeImage_selfId", "SSSI"},
    MethodKinds{"nativeImageBtnClicked_self", ""},
    MethodKinds{"yszc", ""},
    MethodKinds{"more", ""},
    MethodKinds{"haoping", ""},
    MethodKinds{"slts", "IS"},
    MethodKinds{"exitGame", ""},
    MethodKinds{"androidToast", "S"},
    MethodKinds{"onEvent", "S"},
    MethodKinds{"enterVivoGameCenter", ""},
};

// A log line shows the start of a long string, cut between characters.
std::string_view shortened(std::string_view text) {
    // The limit is 80 bytes, and the loop steps back while the first byte left out is a UTF-8
    // continuation byte. A three-byte character at bytes 79 to 81 is therefore dropped whole,
    // leaving 79 bytes.
    std::size_t end = std::min<std::size_t>(text.size(), 80);
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Builds the signature in the letters of kMethods, so an int followed by a string gives "IS" and
// can be compared directly with the table entry.
std::string kindsOf(std::span<const HostArg> args) {
    std::string kinds;
    for (const HostArg& arg : args) kinds += std::holds_alternative<int>(arg) ? 'I' : 'S';
    return kinds;
}

} // namespace

std::string DesktopHost::describe(const HostCall& call) {
    std::string text = cat(call.method, "(");
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i) text += ", ";
        if (const int* value = std::get_if<int>(&call.args[i]))
            text += std::to_string(*value);
        else
            text += cat("\"", shortened(std::get<std::string>(call.args[i])), "\"");
    }
    return text + ")";
}

DesktopHost::DesktopHost(DesktopHostOptions options) : m_options(std::move(options)) {
    m_answers.emplace("getGGtype", m_options.adType);
    m_answers.emplace("getLanguageType", m_options.languageType);
}

DesktopHost::~DesktopHost() = default;

// An empty string means a known method without arguments, while nullopt means an unknown one, so
// callers must test the optional and not the text.
std::optional<std::string_view> DesktopHost::argumentKinds(std::string_view method) {
    const auto it =
        std::find_if(kMethods.begin(), kMethods.end(), [&](const MethodKinds& m) { return m.method == method; });
    if (it == kMethods.end()) return std::nullopt;
    return it->kinds;
}

HostCallResult DesktopHost::activityInt(std::string_view method) {
    const auto it = m_answers.find(method);
    // An entry holding an empty optional fails just like an absent one, which is how setAnswer()
    // can take an answer away.
    if (it == m_answers.end() || !it->second)
        return HostCallResult::failure(cat("the activity has no method ", method, "()I"));
    return HostCallResult::success(*it->second);
}

HostCallResult DesktopHost::callStatic(std::string_view className, std::string_view method,
                                       std::span<const HostArg> args) {
    if (className.empty()) return HostCallResult::failure("no host class named");
    const std::optional<std::string_view> kinds = argumentKinds(method);
    const std::string given = kindsOf(args);
    // All three refusals give the same message and return before the call is recorded, so calls()
    // and callCount() leave them out. The class name only has to be non-empty; it is not compared
    // with anything.
    if (!kinds || *kinds != given || m_failing.contains(method))
        return HostCallResult::failure(
            cat("class ", className, " has no static method ", method, " taking (", given, ")"));
    HostCall call{std::string(className), std::string(method), {args.begin(), args.end()}};
    m_calls.push_back(call);
    // Each scripted reply serves one call, in the order queued, and replaces act(). With two
    // replies queued for "showVideo", the third call falls through to act() and gets
    // "onVideoFailed".
    if (auto replies = m_replies.find(method); replies != m_replies.end() && !replies->second.empty()) {
        post(std::move(replies->second.front()));
        replies->second.pop_front();
        return HostCallResult::success();
    }
    act(call);
    return HostCallResult::success();
}

void DesktopHost::act(const HostCall& call) {
    if (call.method == "showVideo") {
        post({std::string(kReceiver), "onVideoFailed", ""});
        return;
    }
    log::info(cat("desktop host: ", describe(call)));
}

void DesktopHost::post(HostMessage message) {
    // Without a queue attached the message is dropped silently.
    if (HostMessageQueue* q = queue()) q->post(std::move(message));
}

void DesktopHost::setAnswer(std::string method, std::optional<int> answer) { m_answers[std::move(method)] = answer; }

// Only the key's presence counts in callStatic(); the stored bool is not read.
void DesktopHost::failStatic(std::string method) { m_failing[std::move(method)] = true; }

void DesktopHost::replyTo(std::string method, HostMessage reply) {
    m_replies[std::move(method)].push_back(std::move(reply));
}

void DesktopHost::send(HostMessage message) { post(std::move(message)); }

int DesktopHost::callCount(std::string_view method) const {
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const HostCall& c) { return c.method == method; }));
}

} // namespace engine::platform
