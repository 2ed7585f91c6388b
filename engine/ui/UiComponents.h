#pragma once

namespace engine {

class Registry;

/// Registers the UI component classes under their scene-file names: Canvas, RectTransform,
/// Image, RawImage, Label, Button, Slider, Joystick, VirtualButton.
void registerUiComponents(Registry& registry);

} // namespace engine
