#pragma once

#include "tools/missiongen/SceneJson.h"

/// The mission scene's sounds, made by the engine's generator from these descriptions.
namespace missiongen::sounds {

/// A short key click, looped while the briefing types.
inline Json typing() {
    return {{"generate", "noise"}, {"seconds", 0.06}, {"volume", 0.25}, {"seed", 7},
            {"attack", 0.002}, {"decay", 0.03}, {"sustain", 0.0}, {"release", 0.01}};
}

/// The low-health warning, looped while health is in the red.
inline Json warning() {
    return {{"generate", "tone"}, {"wave", "square"}, {"frequency", 880}, {"endFrequency", 660},
            {"seconds", 0.5}, {"volume", 0.2}, {"attack", 0.01}, {"decay", 0.2}, {"sustain", 0.3}, {"release", 0.1}};
}

/// A rising chime when a health packet is taken.
inline Json pickup() {
    return {{"generate", "tone"}, {"wave", "sine"}, {"frequency", 520}, {"endFrequency", 1040},
            {"seconds", 0.35}, {"volume", 0.5}, {"attack", 0.01}, {"decay", 0.1}, {"sustain", 0.6}, {"release", 0.15}};
}

} // namespace missiongen::sounds
