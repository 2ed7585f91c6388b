#pragma once

#include <optional>
#include <string_view>

namespace app {

/// How the autoplay bot plays. "quick" plays as fast and as surely as the controls allow, for
/// tests and demos; "human" plays at a player's pace, for judging whether a level is fair.
struct BotProfile {
    /// The name `--bot` takes.
    std::string_view name = "quick";
    /// Seconds from taking a new target to the first drag towards it.
    float reaction = 0.0f;
    /// Seconds the scoped view must stay on the target after a turn before the shot.
    float settle = 0.0f;
    /// The same after a shot at the target already in the scope.
    float resettle = 0.0f;
    /// Standard deviation of the aim's error on each axis, degrees, drawn afresh for every shot.
    float aimError = 0.0f;
    /// A moving target is led by its speed over the bullet's flight times a factor drawn from
    /// 1 - leadError .. 1 + leadError for every shot.
    float leadError = 0.0f;
    /// Judges which shots pass other soldiers' alert sensors and prefers those that pass none
    /// (a player cannot see the sensors, only the soldiers).
    bool foreseesAlerts = true;

    static BotProfile quick();
    static BotProfile human();
    /// The profile of that name, or none.
    static std::optional<BotProfile> named(std::string_view name);
};

} // namespace app
