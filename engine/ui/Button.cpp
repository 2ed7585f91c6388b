/*
 * Adds press and click events to Selectable's pointer handling, reading m_pressed before each base
 * call that ends a press so that the release is reported once.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Button::describe(TypeBuilder<Button>& type) {
    describeSelectable(type);
    type.field("onClick", &Button::onClick).field("onPressChanged", &Button::onPressChanged);
}

std::string Button::source() const { return "Button on \"" + object().name() + "\""; }

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.invoke(source());
}

void Button::pointerDown(const PointerSample& p) {
    if (!interactable) return;
    Selectable::pointerDown(p);
    onPressChanged.invoke(source(), true);
}

void Button::pointerUp(const PointerSample& p, bool inside) {
    const bool wasPressed = m_pressed;
    Selectable::pointerUp(p, inside);
    if (!wasPressed) return;
    onPressChanged.invoke(source(), false);
    // Tested after the release event, so a listener that switches the button off there also stops
    // the click.
    if (inside && interactable && isActiveAndEnabled()) onClick.invoke(source());
}

// Reports the release but never a click, since the pointer did not come up on the button.
void Button::cancelPress() {
    const bool wasPressed = m_pressed;
    Selectable::cancelPress();
    if (wasPressed) onPressChanged.invoke(source(), false);
}

} // namespace engine::ui
