/*
 * Binds each physics component type to the string name the registry knows it by.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Registry.h"

namespace engine {

void registerPhysicsComponents(Registry& registry) {
    // The string is independent of the class name: renaming the class leaves scene files working,
    // while changing the string breaks those that use the old one.
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<TerrainCollider>("TerrainCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<Rigidbody>("Rigidbody");
    registry.add<CharacterController>("CharacterController");
    registry.add<PhysicsSettings>("PhysicsSettings");
}

} // namespace engine
