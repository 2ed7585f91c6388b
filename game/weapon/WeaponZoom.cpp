/*
 * Swaps a rifle's models for a scope picture according to a camera's field of view. onFrame sets
 * IsZoom and shows or hides the models that collectModels listed; onGui reads the flag and draws
 * the crosshair or the overlay. Until a camera is known, onFrame leaves both the flag and the
 * models alone.
 */
#include "game/weapon/WeaponZoom.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AssetFields.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"
#include "game/mission/GameScript.h"

#include <algorithm>

namespace game::weapon {

namespace {
constexpr const char* kDefaultCameraObject = "FPSCamera";
}

void WeaponZoom::describe(engine::TypeBuilder<WeaponZoom>& type) {
    type.field("CrosshairImg", &WeaponZoom::CrosshairImg)
        .field("CrosshairZoom", &WeaponZoom::CrosshairZoom)
        .field("FPSCamera", &WeaponZoom::FPSCamera)
        .field("ThresholdFOV", &WeaponZoom::ThresholdFOV)
        .field("IsZoom", &WeaponZoom::IsZoom)
        .field("objectTemp", &WeaponZoom::objectTemp)
        .field("saved", &WeaponZoom::saved);
}

void WeaponZoom::collectModels() {
    objectTemp.clear();
    for (engine::MeshRenderer* renderer : object().getComponentsInChildren<engine::MeshRenderer>()) {
        engine::SceneObject& model = renderer->object();
        // Hiding our own object would stop this component too, and nothing would show the
        // models again.
        if (&model == &object()) continue;
        // An object can turn up once for each renderer it carries; the search keeps it in the list
        // once.
        if (std::find(objectTemp.begin(), objectTemp.end(), engine::Ref<engine::SceneObject>(model)) ==
            objectTemp.end())
            objectTemp.emplace_back(model);
    }
}

void WeaponZoom::onFirstUpdate() {
    collectModels();
    // A camera already set is kept. The lookup by name runs only when this object has a parent.
    if (!FPSCamera && object().parent())
        if (const engine::SceneObject* holder = scene().findByName(kDefaultCameraObject))
            FPSCamera = holder->getComponent<engine::Camera>();
}

void WeaponZoom::onFrame() {
    const engine::Camera* camera = FPSCamera.get();
    if (!camera) return;
    if (!saved) {
        // Models added under the rifle after start-up (the chosen rifle's) count too.
        collectModels();
        // Set only once a camera exists, so models added while waiting for one are still
        // collected. After this the list stays fixed.
        saved = true;
    }
    // The limit itself counts as zoomed: with a threshold of 45, a view of 45 degrees zooms and
    // 45.1 does not. A disabled camera never counts.
    IsZoom = camera->fieldOfView <= ThresholdFOV && camera->enabled();
    for (const engine::Ref<engine::SceneObject>& ref : objectTemp)
        if (engine::SceneObject* model = ref.get()) model->setActive(!IsZoom);
}

bool WeaponZoom::behindPanel() {
    const engine::SceneObject* game = m_game.find(scene());
    const auto* controller = game ? game->getComponent<mission::GameScript>() : nullptr;
    // Without a controller the mission counts as running, and the pictures are drawn.
    return controller && controller->isPause;
}

void WeaponZoom::onGui() {
    engine::ui::UiSystem* ui = engine::ui::UiSystem::find(runtime());
    if (!ui || behindPanel()) return;
    engine::ui::Gui& gui = ui->gui();
    const engine::Vec2 screen = gui.screenSize();

    if (!IsZoom) {
        if (const engine::Texture* cross = CrosshairImg.get()) {
            const auto w = static_cast<float>(cross->width()), h = static_cast<float>(cross->height());
            gui.color = {1, 1, 1, kCrosshairAlpha};
            gui.drawTexture({screen.x * 0.5f - w * 0.5f, screen.y * 0.5f - h * 0.5f, w, h}, cross);
            // The tint stays on the Gui after the draw, so white is put back to keep later
            // pictures from turning translucent.
            gui.color = engine::Color::white();
        }
    } else if (const engine::Texture* scope = CrosshairZoom.get()) {
        // Taller than the screen so its round edge never shows a straight border at top and bottom.
        const float side = screen.y * kOverlayScale;
        // On a 1920 by 1080 screen the side is 1944, placing the corner at -12, -432, so the
        // square covers the full width as well.
        gui.drawTexture({screen.x * 0.5f - side * 0.5f, screen.y * 0.5f - side * 0.5f, side, side}, scope);
    }
}

} // namespace game::weapon
