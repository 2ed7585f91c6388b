#pragma once

#include "engine/core/Settings.h"

#include <cstdint>
#include <string_view>

/// The player's comfort options (the settings screen): how the look answers, whether the
/// bullet-time camera follows shots, volume, the HUD's size, the health bar's colours, the
/// frame rate. Each is stored under a key of its own (SettingsKeys.h) and
/// read as a scene starts; with every option at its default the game plays exactly as it does
/// without them.
namespace game::core {

/// When the bullet-time camera follows a shot.
enum class KillCamera : std::int32_t {
    On = 0,       ///< every shot it has a preset for
    LastKill = 1, ///< only the shot at the target that ends the mission
    Off = 2,      ///< never: shots fly at normal speed and the view stays with the player
};

/// What the mission asks of the display.
enum class FrameRate : std::int32_t {
    Fixed60 = 0,   ///< 60 frames per second
    Display = 1,   ///< the display's refresh, waiting for it (vsync)
    Unlimited = 2, ///< as fast as the machine draws, no vsync
};

struct ComfortSettings {
    /// Factor on the look while the scope is down (0.2..3).
    float lookSensitivity = 1.0f;
    /// Factor on the look while the scope is up (0.2..3), on top of the rifle's own scoped
    /// sensitivity, which follows the zoom.
    float scopeSensitivity = 1.0f;
    /// Pushing up (mouse or stick) looks down.
    bool invertLook = false;
    KillCamera killCamera = KillCamera::On;
    /// Gain on everything heard, 0..1.
    float masterVolume = 1.0f;
    /// Size of the mission's screens against their authored size (0.75..1.5).
    float hudScale = 1.0f;
    /// Blue, orange and purple health bands in place of green, yellow and red.
    bool colourBlindHealth = false;
    FrameRate frameRate = FrameRate::Fixed60;

    bool operator==(const ComfortSettings&) const = default;
};

/// Ranges and steps of the options the screen moves in steps.
inline constexpr float kSensitivityMin = 0.2f, kSensitivityMax = 3.0f, kSensitivityStep = 0.1f;
inline constexpr float kVolumeStep = 0.1f;
inline constexpr float kHudScaleMin = 0.75f, kHudScaleMax = 1.5f, kHudScaleStep = 0.05f;

/// The stored options. A value that cannot be used (another type, not a number, out of its
/// range, an unknown choice) reads as its default, with one log line naming the key and the
/// value the first time this run meets it.
ComfortSettings readComfort(const engine::Settings& settings);
/// Stores every option that differs from what is stored (so defaults never appear in a store
/// that had none), and tells the scene's readers (comfortRevision).
void storeComfort(engine::Settings& settings, const ComfortSettings& comfort);

/// Grows by one with every storeComfort and every change of a key (KeyBindings.h), so components
/// that applied the options at their start can apply them again when the player changes them
/// mid-mission.
std::uint64_t comfortRevision();
void noteOptionsChanged();

} // namespace game::core
