#pragma once

namespace engine {
class Transform;
}

namespace game::core {

/// Puts `dst` and its parts into the pose of `src`: `dst` takes the world position and rotation
/// of `src`, then every child of `dst` that has a same-named direct child under `src` is posed
/// from that child, recursively. A wreck left where a tanker stood uses it, so every panel of
/// the wreck starts where the same panel of the tanker was.
void copyTransformsRecurse(const engine::Transform& src, engine::Transform& dst);

} // namespace game::core
