#pragma once

#include "game/core/MissionKind.h"

#include <array>
#include <string>

namespace game::mission {

/// The mission texts and numbers: the 36 briefings and the objective table. Both are fixed game
/// data, built once; they are not scene data.
class gameDesc {
public:
    static constexpr int kLevels = 36;
    static constexpr int kColumns = 9;

    /// Briefing of level n at index n - 1 (UTF-8).
    static const std::array<std::string, kLevels>& levelDesc();

    /// Objective table: row 0 distance missions' metres, row 1 tanker missions' tanker count,
    /// row 2 squad missions' soldiers to kill; the column is floor(level / 4).
    static const std::array<std::array<int, kColumns>, 3>& gameFact();

    /// The objective counter a mission starts with. Levels whose column lies past the table's
    /// last (level 36, a tanker mission) take the count of every other tanker column, 1.
    static int objectiveFor(int level);
};

} // namespace game::mission
