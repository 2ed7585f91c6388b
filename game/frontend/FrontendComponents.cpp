/*
 * Binds the front end's component classes to name strings in the registry it is given. The strings
 * are separate literals, so renaming a class leaves its registered name unchanged, and a further
 * front-end component needs its own line in the list.
 */
#include "game/frontend/FrontendComponents.h"

#include "engine/scene/Registry.h"
#include "game/frontend/KeyBindingsPanel.h"
#include "game/frontend/LevelPages.h"
#include "game/frontend/LevelScript.h"
#include "game/frontend/LoadingTip.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/PanelControl.h"
#include "game/frontend/SettingsPanel.h"
#include "game/frontend/StoreScript.h"

namespace game::frontend {

void registerComponents(engine::Registry& registry) {
    registry.add<PanelControl>("PanelControl");
    registry.add<MenuScript>("MenuScript");
    registry.add<LevelScript>("LevelScript");
    registry.add<StoreScript>("StoreScript");
    registry.add<LevelPages>("LevelPages");
    registry.add<SettingsPanel>("SettingsPanel");
    registry.add<KeyBindingsPanel>("KeyBindingsPanel");
    registry.add<LoadingTip>("LoadingTip");
}

} // namespace game::frontend
