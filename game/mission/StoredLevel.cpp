#include "game/mission/StoredLevel.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SettingsKeys.h"
#include "game/mission/GameScript.h"

namespace game::mission {

int playableLevel(const engine::Component& reader) {
    const int level = reader.settings().getInt(core::kLevel, core::kLevelDefault);
    if (level >= 1 && level <= core::kLevelCount) return level;
    // The mission controller and the level labels beside it read the same stored value: the
    // controller tells it, so that one bad value is one line.
    const GameScript* controller = reader.object().getComponent<GameScript>();
    if (controller && controller != &reader) return 1;
    engine::log::error(engine::cat(reader.location("level"), ": stored \"", core::kLevel, "\" is ", level,
                                   ", outside 1..", core::kLevelCount, "; playing level 1"));
    return 1;
}

} // namespace game::mission
