#pragma once

#include "engine/scene/FieldType.h"
#include "engine/scene/Value.h"

#include <string>
#include <vector>

namespace engine {

/// What a clip does when its time reaches its length.
enum class WrapMode {
    /// Stops and rewinds: the clip is no longer playing.
    Once,
    /// Starts over; its time goes on counting, so normalised time 2.5 is halfway through
    /// the third play.
    Loop,
    /// Holds its last pose and keeps playing until stopped.
    Clamp,
};

/// A named call made when a clip's time passes `time` (seconds into the clip): the operation
/// `operation` on every component of the player's object that has it, with `argument`, like a
/// message. A looping clip makes it once per pass.
struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
    Value argument;

    bool operator==(const AnimationEvent&) const = default;
};

/// One clip of an animation player: its timing, not its key frames (the model that is posed
/// from the player reads those by clip name). Length in seconds at speed 1; `speed` scales the
/// rate its time advances (2 plays twice as fast). Clips on a higher `layer` are blended over
/// lower ones; playing a clip stops the others on its layer.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    WrapMode wrap = WrapMode::Once;
    int layer = 0;
    std::vector<AnimationEvent> events;

    bool operator==(const AnimationClip&) const = default;
};

/// In scene files a clip is an object:
///   {"name": "Run", "length": 0.8, "speed": 1, "wrap": "once"|"loop"|"clamp", "layer": 0,
///    "events": [{"time": 0.4, "call": "footstep", "arg": 1}]}
/// with "name" required, "length" > 0, "speed" finite, and each event's time within the clip.
template <>
struct FieldCodec<AnimationClip> {
    static const FieldType& type();
};

} // namespace engine
