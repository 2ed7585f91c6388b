#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/FieldType.h"

#include <string>
#include <vector>

namespace engine {

/// How a track moves between two key frames.
enum class PoseInterpolation {
    /// At a constant rate.
    Linear,
    /// Easing out of one key and into the next (a smoothstep of the fraction).
    Smooth,
};

/// One key frame of a bone: where it is at `time`, the clip's normalised time (0 is the
/// clip's start, 1 its end). Rotation is local Euler angles in degrees (applied z, x, then y,
/// as everywhere in the engine); position is local, in metres.
struct PoseKey {
    float time = 0.0f;
    Vec3 rotation;
    Vec3 position;

    bool operator==(const PoseKey&) const = default;
};

/// The key frames of one bone in one clip. `bone` is a child path under the animator's object
/// ("ArmRight", "Rifle/Bolt"), empty for the object itself. A track turns the bone when
/// `rotates`, moves it when `moves`; the other channel is left to whoever else sets it. Keys
/// must have strictly increasing times within 0..1; a looping clip wraps from its last key
/// back to its first.
struct PoseTrack {
    std::string bone;
    PoseInterpolation interpolation = PoseInterpolation::Linear;
    bool rotates = true;
    bool moves = false;
    std::vector<PoseKey> keys;

    bool operator==(const PoseTrack&) const = default;
};

/// The tracks a model plays while its animation player plays the clip named `clip`.
struct PoseClip {
    std::string clip;
    std::vector<PoseTrack> tracks;

    bool operator==(const PoseClip&) const = default;
};

/// In scene files a pose clip is an object:
///   {"clip": "Run", "tracks": [{"bone": "LegLeft", "interpolation": "smooth",
///     "keys": [{"time": 0, "rotation": [30, 0, 0]}, {"time": 0.5, "rotation": [-30, 0, 0]}]}]}
/// "clip" is required; a track's "bone" defaults to "" and "interpolation" ("linear" or
/// "smooth") to "linear"; each key has a "time" and "rotation" and/or "position" ([x, y, z]),
/// the same channels in every key of a track. Wrong shapes are file errors; times out of range
/// or out of order and numbers too large for a float are reported by the animator when it
/// starts, which then drops that track.
template <>
struct FieldCodec<PoseClip> {
    static const FieldType& type();
};

} // namespace engine
