#include "game/weapon/ZoomClose.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/weapon/Gun.h"
#include "game/weapon/GunHanddle.h"

namespace game::weapon {

namespace {

struct MagnificationStep {
    float atMostDegrees;
    const char* label;
};

// Narrowest view first; the first step the field of view fits in names it.
constexpr MagnificationStep kScopedSteps[] = {
    {8.9f, "15x"}, {14.4f, "12x"}, {19.6f, "10x"}, {24.6f, "8x"}, {29.6f, "5x"}, {34.6f, "3x"},
};
// From here on the view is unmagnified. Just below it the label keeps what it showed, so a
// slider resting on the boundary does not flicker between two texts.
constexpr float kUnmagnifiedFrom = 35.0f;

/// The label for a field of view, or null where the previous label stays.
const char* magnificationLabel(float degrees) {
    for (const MagnificationStep& step : kScopedSteps)
        if (degrees <= step.atMostDegrees) return step.label;
    if (degrees >= kUnmagnifiedFrom) return "1x";
    return nullptr;
}

} // namespace

void ZoomClose::describe(engine::TypeBuilder<ZoomClose>& type) {
    type.field("zooom", &ZoomClose::zooom)
        .field("fpsmain", &ZoomClose::fpsmain)
        .field("_player_fps", &ZoomClose::_player_fps)
        .field("zoomX", &ZoomClose::zoomX);
}

void ZoomClose::onFrame() {
    engine::ui::Slider* slider = object().getComponent<engine::ui::Slider>();
    if (!slider) return;

    if (slider->value() > kCloseAbove) {
        if (engine::SceneObject* panel = zooom.get()) panel->setActive(false);
        if (const engine::SceneObject* player = _player_fps.get())
            if (const GunHanddle* holder = player->getComponent<GunHanddle>())
                if (Gun* rifle = holder->CurrentGun.get()) rifle->Zooming = false;
        if (engine::SceneObject* panel = fpsmain.get()) panel->setActive(true);
        // Reported like a drag, so the rifle's scoped view follows the slider back.
        slider->setValue(kSpringBack);
    }

    if (engine::ui::Label* label = zoomX.get())
        if (const char* text = magnificationLabel(slider->value())) label->text = text;
}

} // namespace game::weapon
