/*
 * Describes to the engine's field system how an animation clip is kept in JSON, through one
 * FieldType record that holds the functions below. Text coming in goes through prepare, which
 * checks it and reports problems to the ParseContext, and then through read, which builds the
 * AnimationClip. That order matters, because read fetches values without checking their types
 * again. In the other direction write produces the same keys, so its key names and wrap words must
 * stay in step with the two reading functions.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {

using nlohmann::json;

namespace {

// These words must match the ones prepare accepts and read maps back. Once leaves the switch, so
// the last return also serves a value outside the enum.
const char* wrapName(WrapMode w) {
    switch (w) {
    case WrapMode::Loop: return "loop";
    case WrapMode::Clamp: return "clamp";
    case WrapMode::Once: break;
    }
    return "once";
}

// Also within a float's range: the clip keeps its numbers as floats, and a larger value would
// arrive as an infinity.
bool isFiniteNumber(const json& v) {
    // The type test comes first because get<double> throws on a non-number. 1e39 is finite as a
    // double but above the float limit of about 3.4e38, so it is refused.
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::fabs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Stops at the first problem. Both ends of the clip are allowed: with a length of 2, times 0 and 2
// pass and 2.5 is refused.
bool checkEvent(const json& e, std::size_t i, float length, ParseContext& c) {
    const std::string where = cat("event [", i, "]");
    if (!e.is_object()) {
        c.error(where + " must be an object");
        return false;
    }
    for (auto& [k, v] : e.items()) {
        if (k == "time") {
            if (!isFiniteNumber(v) || v.get<double>() < 0.0 || v.get<double>() > length) {
                c.error(cat(where, ": \"time\" must be a number from 0 to the clip length ", length));
                return false;
            }
        } else if (k == "call") {
            if (!v.is_string() || v.get<std::string>().empty()) {
                c.error(where + ": \"call\" must name an operation");
                return false;
            }
        } else if (k == "arg") {
            if (!v.is_boolean() && !v.is_number() && !v.is_string()) {
                c.error(where + ": \"arg\" must be a bool, number or string");
                return false;
            }
        } else {
            c.error(cat(where, ": unknown key \"", k, "\""));
            return false;
        }
    }
    // The loop sees just the keys that are present, so a missing "call" needs its own test. "time"
    // and "arg" may be left out.
    if (!e.contains("call")) {
        c.error(where + " has no \"call\"");
        return false;
    }
    return true;
}

bool prepare(json& v, ParseContext& c) {
    if (!v.is_object()) {
        c.error(cat("an animation clip must be an object, found ", v.type_name()));
        return false;
    }
    for (auto& [k, value] : v.items()) {
        if (k == "name") {
            // The comma operator reports the error and then returns false, whatever error() itself
            // gives back.
            if (!value.is_string() || value.get<std::string>().empty()) return c.error("clip \"name\" must be a non-empty string"), false;
        } else if (k == "length") {
            if (!isFiniteNumber(value) || value.get<double>() <= 0.0) return c.error("clip \"length\" must be a number above 0"), false;
        } else if (k == "speed") {
            if (!isFiniteNumber(value)) return c.error("clip \"speed\" must be a number"), false;
        } else if (k == "wrap") {
            const std::string w = value.is_string() ? value.get<std::string>() : "";
            if (w != "once" && w != "loop" && w != "clamp") return c.error("clip \"wrap\" must be \"once\", \"loop\" or \"clamp\""), false;
        } else if (k == "layer") {
            // Written as 2 this passes; 2.0 is stored as a floating-point number and is refused.
            if (!value.is_number_integer()) return c.error("clip \"layer\" must be a whole number"), false;
        } else if (k != "events") {
            return c.error(cat("unknown clip key \"", k, "\"")), false;
        }
    }
    if (!v.contains("name")) return c.error("an animation clip needs a \"name\""), false;
    // Events wait until the key loop is over, since their times are judged against a length that
    // must itself be valid first. Without a "length" the limit is 1.
    const float length = v.contains("length") ? v["length"].get<float>() : 1.0f;
    if (auto e = v.find("events"); e != v.end()) {
        if (!e->is_array()) return c.error("clip \"events\" must be an array"), false;
        for (std::size_t i = 0; i < e->size(); ++i)
            if (!checkEvent((*e)[i], i, length, c)) return false;
    }
    return true;
}

Value argumentOf(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    // Integers are tested before numbers in general, because is_number is true for both: 3 becomes
    // an int, 3.5 a float.
    if (v.is_number_integer()) return static_cast<int>(v.get<std::int64_t>());
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) return v.get<std::string>();
    return {};
}

void read(const json& v, void* field, BuildContext&) {
    AnimationClip& clip = *static_cast<AnimationClip*>(field);
    // Starting from a fresh clip gives absent keys their defaults and keeps events from piling up
    // on those already in the field.
    clip = AnimationClip{};
    clip.name = v.at("name").get<std::string>();
    clip.length = v.value("length", clip.length);
    clip.speed = v.value("speed", clip.speed);
    clip.layer = v.value("layer", clip.layer);
    const std::string w = v.value("wrap", std::string("once"));
    clip.wrap = w == "loop" ? WrapMode::Loop : w == "clamp" ? WrapMode::Clamp : WrapMode::Once;
    if (auto e = v.find("events"); e != v.end())
        for (const json& ev : *e) {
            AnimationEvent event;
            event.time = ev.value("time", 0.0f);
            event.operation = ev.at("call").get<std::string>();
            if (auto a = ev.find("arg"); a != ev.end()) event.argument = argumentOf(*a);
            clip.events.push_back(std::move(event));
        }
}

void write(const void* field, DumpContext&, json& out) {
    const AnimationClip& clip = *static_cast<const AnimationClip*>(field);
    out = json::object();
    out["name"] = clip.name;
    out["length"] = clip.length;
    out["speed"] = clip.speed;
    out["wrap"] = wrapName(clip.wrap);
    out["layer"] = clip.layer;
    if (clip.events.empty()) return;
    json events = json::array();
    for (const AnimationEvent& e : clip.events) {
        json j{{"time", e.time}, {"call", e.operation}};
        std::visit(
            [&](const auto& a) {
                // An event without an argument gets no "arg" key. A null there would be refused by
                // checkEvent when the clip is read again.
                if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) j["arg"] = a;
            },
            e.argument);
        events.push_back(std::move(j));
    }
    out["events"] = std::move(events);
}

void copy(const void* from, void* to, CopyContext&) {
    *static_cast<AnimationClip*>(to) = *static_cast<const AnimationClip*>(from);
}

bool equals(const void* a, const void* b) {
    return *static_cast<const AnimationClip*>(a) == *static_cast<const AnimationClip*>(b);
}

} // namespace

const FieldType& FieldCodec<AnimationClip>::type() {
    // Built on the first call and shared afterwards. The functions are matched by position, so
    // their order must follow FieldType's members.
    static const FieldType t{
        "animation clip", &prepare, &read, &write, &copy, &equals, &detail::boxOf<AnimationClip>()};
    return t;
}

} // namespace engine
