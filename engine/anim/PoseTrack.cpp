/*
 * Moves pose clips between scene-file JSON and PoseClip, through the function table that
 * FieldCodec<PoseClip>::type() returns. preparePoseClip walks the clip, its tracks and their keys
 * and stops at the first problem, naming where it is. readPoseClip then fills the struct almost
 * without checks, so it needs JSON that has passed that step. writePoseClip produces the same
 * shape again. Only the shape is judged here: key times out of range or order, infinite values and
 * bone paths that lead nowhere get through, and PoseAnimator drops those tracks when it builds.
 */
#include "engine/anim/PoseTrack.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace engine {

using nlohmann::json;

namespace {

// These words must stay the ones checkTrack accepts and readPoseClip compares with, or a written
// clip would not load again.
const char* interpolationName(PoseInterpolation i) { return i == PoseInterpolation::Smooth ? "smooth" : "linear"; }

// A number beyond a float's range arrives as an infinity, which the animator reports; a plain
// conversion would be undefined.
float toFloat(double d) {
    // Kept as a double so the comparison happens before narrowing: 1e39 becomes infinity, while
    // 0.25 goes straight to the cast.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (d > kMax) return std::numeric_limits<float>::infinity();
    if (d < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// Guards triple(), which indexes three elements and converts them without looking. Whole numbers
// count too, so [0, 90, 0] is accepted.
bool isTriple(const json& v) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const json& n : v)
        if (!n.is_number()) return false;
    return true;
}

Vec3 triple(const json& v) {
    return {toFloat(v[0].get<double>()), toFloat(v[1].get<double>()), toFloat(v[2].get<double>())};
}

// The first key sets `rotates` and `moves`; later keys are compared with them. If key 0 has only a
// rotation, a key 1 with rotation and position is refused, because the channels belong to the
// track and not to single keys.
bool checkKey(const json& k, const std::string& where, bool& rotates, bool& moves, bool first, ParseContext& c) {
    if (!k.is_object()) return c.error(where + " must be an object"), false;
    for (auto& [name, value] : k.items()) {
        if (name == "time") {
            if (!value.is_number()) return c.error(where + ": \"time\" must be a number"), false;
        } else if (name == "rotation" || name == "position") {
            if (!isTriple(value)) return c.error(cat(where, ": \"", name, "\" must be [x, y, z]")), false;
        } else {
            return c.error(cat(where, ": unknown key \"", name, "\"")), false;
        }
    }
    // Asked after the loop, which sees only the names that are present and so cannot notice a
    // missing one.
    if (!k.contains("time")) return c.error(where + " has no \"time\""), false;
    const bool r = k.contains("rotation");
    const bool m = k.contains("position");
    if (first) {
        rotates = r;
        moves = m;
        if (!r && !m) return c.error(where + " has neither \"rotation\" nor \"position\""), false;
    } else if (r != rotates || m != moves) {
        return c.error(where + " must set the same channels (\"rotation\", \"position\") as the track's first key"),
               false;
    }
    return true;
}

bool checkTrack(const json& t, const std::string& where, ParseContext& c) {
    if (!t.is_object()) return c.error(where + " must be an object"), false;
    for (auto& [name, value] : t.items()) {
        if (name == "bone") {
            if (!value.is_string()) return c.error(where + ": \"bone\" must be a child path (a string)"), false;
        } else if (name == "interpolation") {
            // A value that is not a string ends in the same error as an unknown word, without
            // get<std::string>() throwing on it.
            const std::string i = value.is_string() ? value.get<std::string>() : "";
            if (i != "linear" && i != "smooth")
                return c.error(where + ": \"interpolation\" must be \"linear\" or \"smooth\""), false;
        } else if (name != "keys") {
            return c.error(cat(where, ": unknown key \"", name, "\"")), false;
        }
    }
    auto keys = t.find("keys");
    // An empty array is refused because readPoseClip takes the track's channels from keys.front().
    if (keys == t.end() || !keys->is_array() || keys->empty())
        return c.error(where + " needs \"keys\": an array of at least one key frame"), false;
    bool rotates = false;
    bool moves = false;
    for (std::size_t i = 0; i < keys->size(); ++i)
        if (!checkKey((*keys)[i], cat(where, ", key [", i, "]"), rotates, moves, i == 0, c)) return false;
    return true;
}

bool preparePoseClip(json& v, ParseContext& c) {
    if (!v.is_object()) return c.error(cat("a pose clip must be an object, found ", v.type_name())), false;
    for (auto& [name, value] : v.items()) {
        if (name == "clip") {
            if (!value.is_string() || value.get<std::string>().empty())
                return c.error("pose clip \"clip\" must name a clip of the animation player"), false;
        } else if (name != "tracks") {
            return c.error(cat("unknown pose clip key \"", name, "\"")), false;
        }
    }
    if (!v.contains("clip")) return c.error("a pose clip needs a \"clip\""), false;
    // On a non-const object, [] would insert a null for a missing name, so the contains() test has
    // to come first.
    const std::string clip = v["clip"].get<std::string>();
    // "tracks" may be left out; the clip then loads with no tracks.
    if (auto t = v.find("tracks"); t != v.end()) {
        if (!t->is_array()) return c.error(cat("pose clip \"", clip, "\": \"tracks\" must be an array")), false;
        for (std::size_t i = 0; i < t->size(); ++i)
            if (!checkTrack((*t)[i], cat("pose clip \"", clip, "\", track [", i, "]"), c)) return false;
    }
    return true;
}

void readPoseClip(const json& v, void* field, BuildContext&) {
    PoseClip& clip = *static_cast<PoseClip*>(field);
    // Clears what the field held before, since tracks are appended below.
    clip = PoseClip{};
    clip.clip = v.at("clip").get<std::string>();
    auto tracks = v.find("tracks");
    if (tracks == v.end()) return;
    for (const json& t : *tracks) {
        PoseTrack track;
        track.bone = t.value("bone", std::string());
        track.interpolation = t.value("interpolation", std::string("linear")) == "smooth" ? PoseInterpolation::Smooth
                                                                                          : PoseInterpolation::Linear;
        const json& keys = t.at("keys");
        // The first key speaks for all of them, as checkKey made sure; the at() calls below would
        // throw on a key lacking one of these channels.
        track.rotates = keys.front().contains("rotation");
        track.moves = keys.front().contains("position");
        for (const json& k : keys) {
            PoseKey key;
            key.time = toFloat(k.at("time").get<double>());
            if (track.rotates) key.rotation = triple(k.at("rotation"));
            if (track.moves) key.position = triple(k.at("position"));
            track.keys.push_back(key);
        }
        clip.tracks.push_back(std::move(track));
    }
}

json tripleJson(Vec3 v) { return json::array({v.x, v.y, v.z}); }

void writePoseClip(const void* field, DumpContext&, json& out) {
    const PoseClip& clip = *static_cast<const PoseClip*>(field);
    // Defaults are written out as well: a track read without "interpolation" comes back with
    // "linear", and a clip without tracks with an empty array.
    out = json::object();
    out["clip"] = clip.clip;
    json tracks = json::array();
    for (const PoseTrack& t : clip.tracks) {
        json keys = json::array();
        for (const PoseKey& k : t.keys) {
            // The inner pair starts with a string, so the library builds an object, such as
            // {"time": 0.5}, and not an array.
            json key{{"time", k.time}};
            if (t.rotates) key["rotation"] = tripleJson(k.rotation);
            if (t.moves) key["position"] = tripleJson(k.position);
            keys.push_back(std::move(key));
        }
        tracks.push_back(
            {{"bone", t.bone}, {"interpolation", interpolationName(t.interpolation)}, {"keys", std::move(keys)}});
    }
    out["tracks"] = std::move(tracks);
}

void copyPoseClip(const void* from, void* to, CopyContext&) {
    *static_cast<PoseClip*>(to) = *static_cast<const PoseClip*>(from);
}

bool equalPoseClips(const void* a, const void* b) {
    return *static_cast<const PoseClip*>(a) == *static_cast<const PoseClip*>(b);
}

} // namespace

const FieldType& FieldCodec<PoseClip>::type() {
    // Built on the first call and shared by later ones. The functions in it cast untyped pointers
    // to PoseClip, so the table fits only fields of that type.
    static const FieldType t{"pose clip",     &preparePoseClip,          &readPoseClip, &writePoseClip, &copyPoseClip,
                             &equalPoseClips, &detail::boxOf<PoseClip>()};
    return t;
}

} // namespace engine
