#pragma once

namespace engine {
class Registry;
}

namespace game::ads {
/// Registers the advertising components: the ad manager, myadmanager, the panel triggers, the
/// market-dependent buttons, the network-0 control AdmobControl and the layout probe.
void registerComponents(engine::Registry& registry);
} // namespace game::ads
