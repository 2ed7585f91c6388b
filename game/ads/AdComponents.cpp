/*
 * Enters the module's one component class in the registry under a fixed name.
 */
#include "game/ads/AdComponents.h"

#include "engine/scene/Registry.h"
#include "game/ads/AdmobControl.h"

namespace game::ads {

void registerComponents(engine::Registry& registry) { registry.add<AdmobControl>("AdmobControl"); }

} // namespace game::ads
