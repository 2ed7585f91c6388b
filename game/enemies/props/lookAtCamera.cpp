/*
 * Keeps its object facing a camera found by scene path. Each frame the handle kept from earlier is
 * checked against that path, and the scene is searched only when the check fails. While no camera
 * is found, the object keeps its rotation and the search repeats every frame.
 */
#include "game/enemies/props/lookAtCamera.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneNames.h"

#include <string_view>

namespace game::enemies::props {

namespace {

constexpr std::string_view kCameraPath = "Player/Gun/Main Camera";

/// Still the object the path names: active, and named as the path says up to a root.
bool stillAtPath(const engine::SceneObject& camera) {
    if (!camera.activeInScene() || camera.name() != core::kMainCamera) return false;
    const engine::SceneObject* gun = camera.parent();
    const engine::SceneObject* player = gun ? gun->parent() : nullptr;
    // The path starts at a root, so the same names nested under a further parent do not match.
    return player && gun->name() == "Gun" && player->name() == "Player" && !player->parent();
}

} // namespace

void lookAtCamera::describe(engine::TypeBuilder<lookAtCamera>&) {}

void lookAtCamera::onFrame() {
    engine::SceneObject* camera = m_camera.get();
    if (!camera || !stillAtPath(*camera)) {
        camera = scene().findByName(kCameraPath);
        m_camera = camera;
    }
    if (camera) transform().lookAt(camera->transform().position());
}

} // namespace game::enemies::props
