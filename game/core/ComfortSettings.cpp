/*
 * Translates between the settings store and a ComfortSettings value. Reading checks each option by
 * itself, so one bad entry falls back to its default and leaves the others intact. Writing skips
 * defaults for keys the store does not have, then raises the revision number that running
 * components compare to notice a change.
 */
#include "game/core/ComfortSettings.h"

#include "engine/core/Log.h"
#include "game/core/SettingsKeys.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace game::core {

namespace {

// Only differences matter: a reader keeps the last number it saw and applies the options again
// when this one has moved on.
std::uint64_t g_revision = 0;

/// A bad value is told once per run: every scene reads the options, and the log would fill
/// with the same line otherwise.
void reportOnce(std::string_view key, const std::string& shown) {
    // The value is part of the entry, so a second, different bad value under the same key is still
    // logged.
    static std::set<std::string, std::less<>> reported;
    std::string entry = std::string(key) + '=' + shown;
    if (!reported.insert(entry).second) return;
    engine::log::warning(
        engine::cat("settings: \"", key, "\" holds ", shown, ", which is no usable value; the default is used"));
}

/// What the store holds under `key`, for the log: its type tells why it could not be used.
std::string storedText(const engine::Settings& s, std::string_view key) {
    // The fallback is a control character that marks "no text here"; getting it back means trying
    // the next type.
    if (const std::string text = s.getString(key, "\x01"); text != "\x01")
        return engine::cat("the text \"", text, "\"");
    // A getter of the wrong type gives its fallback, so two fallbacks that agree are the value.
    if (const std::int32_t i = s.getInt(key, 1); i == s.getInt(key, 2)) return engine::cat("the int ", i);
    return engine::cat("the float ", engine::exactText(s.getFloat(key, 0.0f)));
}

// For a range of 0.2 to 3, a stored 3.00005 is within the slack and reads as 3, while 3.1 is
// reported and gives the fallback.
float readFloat(const engine::Settings& s, std::string_view key, float fallback, float lo, float hi) {
    if (!s.hasKey(key)) return fallback;
    // NaN as the getter's fallback makes a value of another type fail the finite test below.
    const float v = s.getFloat(key, std::numeric_limits<float>::quiet_NaN());
    // A little slack for values the screen reached by adding steps.
    if (std::isfinite(v) && v >= lo - 1e-4f && v <= hi + 1e-4f) return std::fmin(std::fmax(v, lo), hi);
    reportOnce(key, storedText(s, key));
    return fallback;
}

std::int32_t readChoice(const engine::Settings& s, std::string_view key, std::int32_t fallback, std::int32_t count) {
    if (!s.hasKey(key)) return fallback;
    // A negative probe can never be a valid choice, so an entry of another type fails the range
    // test.
    constexpr std::int32_t probe = std::numeric_limits<std::int32_t>::min();
    const std::int32_t v = s.getInt(key, probe);
    // A count of 3 accepts 0 to 2, exactly the enumerators of KillCamera and FrameRate, which
    // keeps the callers' casts valid.
    if (v >= 0 && v < count) return v;
    reportOnce(key, storedText(s, key));
    return fallback;
}

void storeFloat(engine::Settings& s, std::string_view key, float value, float fallback) {
    // A key that exists is written even with the default; otherwise going from 1.5 back to 1.0
    // would leave 1.5 stored.
    if (s.hasKey(key) || value != fallback) s.setFloat(key, value);
}

void storeInt(engine::Settings& s, std::string_view key, std::int32_t value, std::int32_t fallback) {
    if (s.hasKey(key) || value != fallback) s.setInt(key, value);
}

} // namespace

ComfortSettings readComfort(const engine::Settings& s) {
    const ComfortSettings d;
    ComfortSettings c;
    c.lookSensitivity = readFloat(s, kLookSensitivity, d.lookSensitivity, kSensitivityMin, kSensitivityMax);
    c.scopeSensitivity = readFloat(s, kScopeSensitivity, d.scopeSensitivity, kSensitivityMin, kSensitivityMax);
    c.invertLook = readChoice(s, kInvertLook, d.invertLook ? 1 : 0, 2) == 1;
    c.killCamera = static_cast<KillCamera>(readChoice(s, kKillCamera, static_cast<std::int32_t>(d.killCamera), 3));
    c.masterVolume = readFloat(s, kMasterVolume, d.masterVolume, 0.0f, 1.0f);
    c.hudScale = readFloat(s, kHudScale, d.hudScale, kHudScaleMin, kHudScaleMax);
    c.colourBlindHealth = readChoice(s, kColourBlindHealth, d.colourBlindHealth ? 1 : 0, 2) == 1;
    c.frameRate = static_cast<FrameRate>(readChoice(s, kFrameRate, static_cast<std::int32_t>(d.frameRate), 3));
    return c;
}

void storeComfort(engine::Settings& s, const ComfortSettings& c) {
    const ComfortSettings d;
    storeFloat(s, kLookSensitivity, c.lookSensitivity, d.lookSensitivity);
    storeFloat(s, kScopeSensitivity, c.scopeSensitivity, d.scopeSensitivity);
    // The literal 0 here and below stands for the struct's default (false, On, Fixed60) and must
    // change along with it.
    storeInt(s, kInvertLook, c.invertLook ? 1 : 0, 0);
    storeInt(s, kKillCamera, static_cast<std::int32_t>(c.killCamera), 0);
    storeFloat(s, kMasterVolume, c.masterVolume, d.masterVolume);
    storeFloat(s, kHudScale, c.hudScale, d.hudScale);
    storeInt(s, kColourBlindHealth, c.colourBlindHealth ? 1 : 0, 0);
    storeInt(s, kFrameRate, static_cast<std::int32_t>(c.frameRate), 0);
    // Comes after the writes, so a reader that sees the new number finds the full set stored.
    noteOptionsChanged();
}

void noteOptionsChanged() { ++g_revision; }

std::uint64_t comfortRevision() { return g_revision; }

} // namespace game::core
