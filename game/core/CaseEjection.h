#pragma once

namespace engine {
class Component;
class SceneObject;
class Transform;
} // namespace engine

namespace game::core {

/// Throws out one spent case, as every rifle in the game does at a shot: a copy of `shell` at
/// the ejection point, pushed along the point's right with a force of 2 and spun by ten times
/// the Euler angles of a random rotation, removed after `lifeSeconds`. Returns false when the
/// template has no rigid body: the copy then just appears and goes.
bool throwCase(const engine::Component& owner, const engine::SceneObject& shell, const engine::Transform& spawn,
               float lifeSeconds);

} // namespace game::core
