#pragma once

namespace engine {
class Registry;
}

namespace game::ads {
/// Registers the advertising components: the network-0 control AdmobControl.
void registerComponents(engine::Registry& registry);
}
