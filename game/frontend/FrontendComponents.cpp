/*
 * Adds PanelControl to the component registry under the name "PanelControl", its class name.
 */
#include "game/frontend/FrontendComponents.h"

#include "engine/scene/Registry.h"
#include "game/frontend/PanelControl.h"

namespace game::frontend {

void registerComponents(engine::Registry& registry) { registry.add<PanelControl>("PanelControl"); }

} // namespace game::frontend
