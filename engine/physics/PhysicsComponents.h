#pragma once

namespace engine {

class Registry;

/// Registers the physics components under their scene-file names: BoxCollider,
/// SphereCollider, CapsuleCollider, TerrainCollider, MeshCollider, Rigidbody,
/// CharacterController and PhysicsSettings.
void registerPhysicsComponents(Registry& registry);

} // namespace engine
