#pragma once

namespace game::core {

/// What a mission asks of the player; it follows from the mission number alone.
enum class MissionKind {
    Tanker = 0,   ///< destroy the fuel tankers
    Distance = 1, ///< one long shot; the objective counter holds the distance in metres
    Leader = 2,   ///< take out the leader
    Squad = 3,    ///< clear the squad
};

/// The kind of mission `level` (level mod 4; the pattern repeats for numbers outside 1..36 too).
constexpr MissionKind missionKind(int level) {
    const int r = level % 4;
    return static_cast<MissionKind>(r < 0 ? r + 4 : r);
}

/// "distance mission", "leader mission", "squad mission" or "tanker mission", as the content
/// tools and the scene checker name a level's kind.
constexpr const char* missionKindName(MissionKind kind) {
    switch (kind) {
    case MissionKind::Distance: return "distance mission";
    case MissionKind::Leader: return "leader mission";
    case MissionKind::Squad: return "squad mission";
    case MissionKind::Tanker: break;
    }
    return "tanker mission";
}

} // namespace game::core
