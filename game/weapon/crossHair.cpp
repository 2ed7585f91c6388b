#include "game/weapon/crossHair.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AssetFields.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneNames.h"

#include <cmath>

namespace game::weapon {

void crossHair::describe(engine::TypeBuilder<game::weapon::crossHair>& type) {
    type.field("crossHair", &game::weapon::crossHair::crossHair);
}

void crossHair::onGui() {
    const engine::Texture* marker = crossHair.get();
    engine::ui::UiSystem* ui = engine::ui::UiSystem::find(runtime());
    const engine::SceneObject* cameraObject = m_camera.find(scene());
    const engine::Camera* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
    if (!marker || !ui || !camera) return;

    engine::ui::Gui& gui = ui->gui();
    const engine::Vec2 screen = gui.screenSize();
    // Screen points count from the bottom; the GUI counts from the top. A point behind the
    // camera lands mirrored, which is where the marker is drawn too.
    const engine::Vec3 p = camera->worldToScreenPoint(transform().position(), screen);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const float half = kSize * 0.5f;
    gui.drawTexture({p.x - half, screen.y - p.y - half, kSize, kSize}, marker);
}

} // namespace game::weapon
