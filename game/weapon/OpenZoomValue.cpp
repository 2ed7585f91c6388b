#include "game/weapon/OpenZoomValue.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

namespace game::weapon {

void OpenZoomValue::describe(engine::TypeBuilder<OpenZoomValue>& type) {
    type.field("zoomClose", &OpenZoomValue::zoomClose);
}

void OpenZoomValue::onFirstUpdate() {
    const engine::SceneObject* holder = zoomClose.get();
    engine::ui::Slider* slider = holder ? holder->getComponent<engine::ui::Slider>() : nullptr;
    if (!slider) return;
    const float before = slider->value();
    slider->setValue(kStartDegrees);
    // A slider that already rests there reports nothing by itself, yet the rifle's scoped view
    // still starts at its own default: tell the listeners anyway so both agree.
    if (slider->value() == before)
        slider->onValueChanged.invoke("Slider on \"" + holder->name() + "\"", slider->value());
}

} // namespace game::weapon
