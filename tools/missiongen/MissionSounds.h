#pragma once

#include "tools/missiongen/SceneJson.h"

/// The mission scene's sounds, made by the engine's generator from these descriptions.
namespace missiongen::sounds {

/// A short key click, looped while the briefing types.
inline Json typing() {
    return {{"generate", "noise"}, {"seconds", 0.06}, {"volume", 0.25}, {"seed", 7},
            {"attack", 0.002}, {"decay", 0.03}, {"sustain", 0.0}, {"release", 0.01}};
}

/// The low-health warning, looped while health is in the red: a heartbeat, one deep thump
/// every 0.83 s (72 a minute, the rate the screen's edges pulse at).
inline Json warning() {
    return {{"generate", "tone"}, {"wave", "sine"}, {"frequency", 70}, {"endFrequency", 38},
            {"seconds", 0.833}, {"volume", 0.8}, {"attack", 0.006}, {"decay", 0.16}, {"sustain", 0.0}, {"release", 0.0}};
}

/// The player hit: a heavy, short thud.
inline Json playerHit() {
    return {{"generate", "tone"}, {"wave", "triangle"}, {"frequency", 190}, {"endFrequency", 55},
            {"seconds", 0.28}, {"volume", 0.75}, {"attack", 0.002}, {"decay", 0.1}, {"sustain", 0.25}, {"release", 0.12}};
}

/// A rising chime when a health packet is taken.
inline Json pickup() {
    return {{"generate", "tone"}, {"wave", "sine"}, {"frequency", 520}, {"endFrequency", 1040},
            {"seconds", 0.35}, {"volume", 0.5}, {"attack", 0.01}, {"decay", 0.1}, {"sustain", 0.6}, {"release", 0.15}};
}

/// The rifle: a sharp crack with a rumbling tail.
inline Json shot() {
    return {{"generate", "noise"}, {"seconds", 0.7}, {"volume", 0.9}, {"seed", 11},
            {"attack", 0.001}, {"decay", 0.12}, {"sustain", 0.15}, {"release", 0.45}};
}

/// An enemy rifle: a shorter, duller crack than the player's own.
inline Json enemyShot() {
    return {{"generate", "noise"}, {"seconds", 0.45}, {"volume", 0.7}, {"seed", 13},
            {"attack", 0.001}, {"decay", 0.08}, {"sustain", 0.1}, {"release", 0.3}};
}

/// The bolt drawn back and pushed home: two metal clicks of different pitch.
inline Json boltStart() {
    return {{"generate", "tone"}, {"wave", "square"}, {"frequency", 320}, {"endFrequency", 180},
            {"seconds", 0.09}, {"volume", 0.35}, {"attack", 0.001}, {"decay", 0.05}, {"sustain", 0.2}, {"release", 0.03}};
}
inline Json boltEnd() {
    return {{"generate", "tone"}, {"wave", "square"}, {"frequency", 520}, {"endFrequency", 300},
            {"seconds", 0.07}, {"volume", 0.35}, {"attack", 0.001}, {"decay", 0.04}, {"sustain", 0.2}, {"release", 0.02}};
}

/// The magazine out and in.
inline Json reloadStart() {
    return {{"generate", "noise"}, {"seconds", 0.15}, {"volume", 0.3}, {"seed", 23},
            {"attack", 0.002}, {"decay", 0.06}, {"sustain", 0.3}, {"release", 0.05}};
}
inline Json reloadEnd() {
    return {{"generate", "tone"}, {"wave", "triangle"}, {"frequency", 240}, {"endFrequency", 140},
            {"seconds", 0.12}, {"volume", 0.4}, {"attack", 0.001}, {"decay", 0.06}, {"sustain", 0.2}, {"release", 0.04}};
}

/// A bullet striking earth or stone: a short dry crack.
inline Json impact() {
    return {{"generate", "noise"}, {"seconds", 0.12}, {"volume", 0.5}, {"seed", 31},
            {"attack", 0.001}, {"decay", 0.05}, {"sustain", 0.1}, {"release", 0.05}};
}

/// A bullet striking a body: a dull, low thud.
inline Json fleshHit() {
    return {{"generate", "tone"}, {"wave", "sine"}, {"frequency", 140}, {"endFrequency", 60},
            {"seconds", 0.18}, {"volume", 0.6}, {"attack", 0.002}, {"decay", 0.08}, {"sustain", 0.2}, {"release", 0.08}};
}

/// A tanker going up: a long roaring blast.
inline Json explosion() {
    return {{"generate", "noise"}, {"seconds", 1.6}, {"volume", 1.0}, {"seed", 41},
            {"attack", 0.005}, {"decay", 0.3}, {"sustain", 0.4}, {"release", 1.0}};
}

/// A bullet glancing off: a thin whine falling from `from` to `to` hertz.
inline Json ricochet(float from, float to) {
    return {{"generate", "tone"}, {"wave", "sine"}, {"frequency", from}, {"endFrequency", to},
            {"seconds", 0.35}, {"volume", 0.35}, {"attack", 0.003}, {"decay", 0.1}, {"sustain", 0.4}, {"release", 0.2}};
}

/// Splintering wood when a crate is hit.
inline Json woodHit() {
    return {{"generate", "noise"}, {"seconds", 0.2}, {"volume", 0.45}, {"seed", 53},
            {"attack", 0.001}, {"decay", 0.07}, {"sustain", 0.15}, {"release", 0.08}};
}

} // namespace missiongen::sounds
