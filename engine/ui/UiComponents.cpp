#include "engine/ui/UiComponents.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VirtualButton.h"

namespace engine {

void registerUiComponents(Registry& registry) {
    // The layout first: the others add one to their object when it has none.
    registry.add<ui::RectTransform>("RectTransform");
    registry.add<ui::Canvas>("Canvas");
    registry.add<ui::Image>("Image");
    registry.add<ui::RawImage>("RawImage");
    registry.add<ui::Label>("Label");
    registry.add<ui::Button>("Button");
    registry.add<ui::Slider>("Slider");
    registry.add<ui::Joystick>("Joystick");
    registry.add<ui::VirtualButton>("VirtualButton");
}

} // namespace engine
