/*
 * Turns a list of per-frame input events into JSON text and back, as a string or as a file on
 * disk. Writing goes from save through toJson to eventJson, and reading from load through parse to
 * readEvent, so eventJson and readEvent must agree on every member name. Reading has two levels of
 * strictness: a problem in the document or a frame rejects the whole recording, while a bad event
 * is logged and dropped. Failures are reported through the log and an empty or false result.
 */
#include "engine/input/InputRecording.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

using nlohmann::json;

namespace {

// toJson writes both constants and parse demands exact matches, so raising kVersion makes files
// saved with the previous number unreadable.
constexpr const char* kFormat = "sniper-input";
constexpr int kVersion = 1;

json pair(Vec2 v) { return json::array({v.x, v.y}); }

// A number that fits a float: larger ones would reach the game as infinities.
bool isFloat(const json& v) {
    // The type test comes first because get<double> throws on a value that is not a number. The
    // range is then checked in double, before any narrowing: 1e39 is finite as a double but above
    // the float maximum of about 3.4e38, so it is refused.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Leaves `out` untouched on failure. The size test must precede the indexing, since reading past
// the end of a const json array is undefined.
bool readPair(const json& v, Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !isFloat(v[0]) || !isFloat(v[1])) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

// Writes only the fields that belong to the event's type; anything set in the others is lost and
// reads back as its default. Floats are stored as doubles and printed with enough digits to return
// the same float, so 0.1f is written as 0.10000000149011612.
json eventJson(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KeyDown: return {{"keyDown", keyName(e.key)}};
    case T::KeyUp: return {{"keyUp", keyName(e.key)}};
    case T::PointerMove: return {{"pointer", pair(e.position)}};
    case T::MouseMotion: return {{"mouseMotion", pair(e.delta)}};
    case T::Wheel: return {{"wheel", pair(e.delta)}};
    case T::TouchBegan: return {{"touchBegan", e.touchId}, {"at", pair(e.position)}};
    case T::TouchMoved: return {{"touchMoved", e.touchId}, {"at", pair(e.position)}};
    case T::TouchEnded: return {{"touchEnded", e.touchId}, {"at", pair(e.position)}};
    case T::TouchCancelled: return {{"touchCancelled", e.touchId}};
    case T::Axis: return {{"axis", e.name}, {"value", e.value}};
    // Any nonzero value becomes true and reads back as 1, so a button value of 0.5 does not
    // survive the round trip.
    case T::Button: return {{"button", e.name}, {"held", e.value != 0.0f}};
    case T::PadAxis: return {{"padAxis", padAxisName(e.padAxis)}, {"value", e.value}};
    }
    // Reached only for a type outside the enum; readEvent answers the empty object with "unknown
    // event", so parse skips it.
    return json::object();
}

/// Empty when the event was read, else the problem.
std::string readEvent(const json& j, InputEvent& e) {
    using T = InputEvent::Type;
    if (!j.is_object()) return "an event must be an object";
    // Demands exactly the given members. It has to run before any j[...] below, because operator[]
    // on a const json object requires the key to exist. It also settles events naming two types:
    // with both "keyDown" and "keyUp", the first test picks keyDown and "keyUp" is then reported
    // as unexpected.
    auto expectOnly = [&](std::initializer_list<const char*> keys) -> std::string {
        for (auto& [k, v] : j.items()) {
            bool ok = false;
            for (const char* want : keys) ok = ok || k == want;
            if (!ok) return cat("unexpected member \"", k, "\"");
        }
        for (const char* want : keys)
            if (!j.contains(want)) return cat("missing \"", want, "\"");
        return {};
    };
    auto keyEvent = [&](const char* member, T type) -> std::string {
        if (auto problem = expectOnly({member}); !problem.empty()) return problem;
        const json& v = j[member];
        const auto key = v.is_string() ? keyFromName(v.get<std::string>()) : std::nullopt;
        if (!key) return cat("\"", member, "\": unknown key ", v.dump());
        e.type = type;
        e.key = *key;
        return {};
    };
    auto touchEvent = [&](const char* member, T type, bool withPosition) -> std::string {
        if (auto problem = withPosition ? expectOnly({member, "at"}) : expectOnly({member}); !problem.empty()) return problem;
        if (!j[member].is_number_integer()) return cat("\"", member, "\" must be a whole number (the touch id)");
        e.type = type;
        e.touchId = static_cast<int>(j[member].get<std::int64_t>());
        // By now the type and id are already set, so a failure leaves `e` half filled and the
        // caller must discard it.
        if (withPosition && !readPair(j["at"], e.position)) return "\"at\" must be [x, y]";
        return {};
    };
    if (j.contains("keyDown")) return keyEvent("keyDown", T::KeyDown);
    if (j.contains("keyUp")) return keyEvent("keyUp", T::KeyUp);
    if (j.contains("touchBegan")) return touchEvent("touchBegan", T::TouchBegan, true);
    if (j.contains("touchMoved")) return touchEvent("touchMoved", T::TouchMoved, true);
    if (j.contains("touchEnded")) return touchEvent("touchEnded", T::TouchEnded, true);
    if (j.contains("touchCancelled")) return touchEvent("touchCancelled", T::TouchCancelled, false);
    if (j.contains("pointer") || j.contains("mouseMotion")) {
        const char* member = j.contains("pointer") ? "pointer" : "mouseMotion";
        if (auto problem = expectOnly({member}); !problem.empty()) return problem;
        Vec2 v;
        if (!readPair(j[member], v)) return cat("\"", member, "\" must be [x, y]");
        // Having both members was ruled out by expectOnly, so testing for "pointer" alone decides
        // the type and which field gets the pair.
        e.type = j.contains("pointer") ? T::PointerMove : T::MouseMotion;
        (e.type == T::PointerMove ? e.position : e.delta) = v;
        return {};
    }
    if (j.contains("wheel")) {
        if (auto problem = expectOnly({"wheel"}); !problem.empty()) return problem;
        if (!readPair(j["wheel"], e.delta)) return "\"wheel\" must be [x, y]";
        e.type = T::Wheel;
        return {};
    }
    if (j.contains("axis")) {
        if (auto problem = expectOnly({"axis", "value"}); !problem.empty()) return problem;
        if (!j["axis"].is_string()) return "\"axis\" must be a name";
        if (!isFloat(j["value"])) return "\"value\" must be a number";
        e.type = T::Axis;
        e.name = j["axis"].get<std::string>();
        e.value = j["value"].get<float>();
        return {};
    }
    if (j.contains("padAxis")) {
        if (auto problem = expectOnly({"padAxis", "value"}); !problem.empty()) return problem;
        const auto axis = j["padAxis"].is_string() ? padAxisFromName(j["padAxis"].get<std::string>()) : std::nullopt;
        if (!axis) return cat("\"padAxis\": unknown stick or trigger ", j["padAxis"].dump());
        if (!isFloat(j["value"])) return "\"value\" must be a number";
        e.type = T::PadAxis;
        e.padAxis = *axis;
        e.value = j["value"].get<float>();
        return {};
    }
    if (j.contains("button")) {
        if (auto problem = expectOnly({"button", "held"}); !problem.empty()) return problem;
        if (!j["button"].is_string()) return "\"button\" must be a name";
        if (!j["held"].is_boolean()) return "\"held\" must be true or false";
        e.type = T::Button;
        e.name = j["button"].get<std::string>();
        e.value = j["held"].get<bool>() ? 1.0f : 0.0f;
        return {};
    }
    return "unknown event";
}

} // namespace

// Each frame carries its own number, so frames without events can be left out of the list and the
// gaps survive.
std::string InputRecording::toJson() const {
    json frameList = json::array();
    for (const Frame& f : frames) {
        json events = json::array();
        for (const InputEvent& e : f.events) events.push_back(eventJson(e));
        frameList.push_back({{"frame", f.frame}, {"events", std::move(events)}});
    }
    const json root{{"format", kFormat}, {"version", kVersion}, {"frames", std::move(frameList)}};
    return root.dump(1);
}

bool InputRecording::save(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << toJson() << '\n';
    // Closing flushes the buffered text, so a full disk shows in the stream state before it is
    // tested. The same test also catches a failed open or write. The old content is truncated on
    // opening, so a failed save does not preserve it.
    out.close();
    if (!out) {
        log::error(cat("input recording ", file.string(), ": cannot be written"));
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::parse(std::string_view text, const std::string& fileName) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which must
    // be tested before anything else is read from root.
    const json root = json::parse(text.begin(), text.end(), nullptr, false);
    auto fail = [&](std::string_view why) {
        log::error(cat("input recording ", fileName, ": ", why));
        return std::nullopt;
    };
    if (root.is_discarded()) return fail("not valid JSON");
    if (!root.is_object()) return fail("the top level must be an object");
    if (!root.contains("format") || root["format"] != kFormat) return fail(cat("\"format\" must be \"", kFormat, "\""));
    if (!root.contains("version") || !root["version"].is_number_integer() || root["version"].get<int>() != kVersion)
        return fail(cat("unsupported \"version\" (this game reads version ", kVersion, ")"));
    if (!root.contains("frames") || !root["frames"].is_array()) return fail("\"frames\" must be an array");

    InputRecording out;
    // Empty until the first frame has been read, so frame 0 is accepted as a start. After that
    // numbers must strictly increase: 3 then 7 passes, 3 then 3 rejects the recording.
    std::optional<std::uint64_t> previous;
    const json& frames = root["frames"];
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const json& f = frames[i];
        if (!f.is_object() || !f.contains("frame") || !f["frame"].is_number_unsigned())
            return fail(cat("frames[", i, "]: needs \"frame\", a whole number >= 0"));
        const std::uint64_t index = f["frame"].get<std::uint64_t>();
        if (previous && index <= *previous)
            return fail(cat("frames[", i, "]: frame ", index, " is not after frame ", *previous));
        previous = index;
        if (!f.contains("events") || !f["events"].is_array()) return fail(cat("frame ", index, ": \"events\" must be an array"));
        Frame frame;
        frame.frame = index;
        const json& events = f["events"];
        for (std::size_t k = 0; k < events.size(); ++k) {
            // A fresh event each time keeps fields of a rejected one from leaking into the next.
            InputEvent e;
            if (std::string problem = readEvent(events[k], e); !problem.empty()) {
                log::error(cat("input recording ", fileName, ": frame ", index, ", event [", k, "]: ", problem, "; skipped"));
                continue;
            }
            frame.events.push_back(std::move(e));
        }
        // Added even when all its events were skipped, so the frame stays in the list with no
        // events.
        out.frames.push_back(std::move(frame));
    }
    return out;
}

std::optional<InputRecording> InputRecording::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::error(cat("input recording ", file.string(), ": cannot be opened"));
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which parse then reports as invalid JSON.
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

} // namespace engine
