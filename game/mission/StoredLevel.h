#pragma once

namespace engine {
class Component;
}

namespace game::mission {

/// The level the mission scene plays: the stored "level" (1 when absent). An old or hand-edited
/// store holding a number outside 1..36 plays level 1, after one error line naming `reader` (its
/// class, object and field), so that the level roots are never indexed outside their range and
/// every reader agrees on what is played. A reader beside a GameScript on the same object leaves
/// the line to it: one bad value, one line.
int playableLevel(const engine::Component& reader);

} // namespace game::mission
