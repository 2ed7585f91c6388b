/*
 * Derives one of four states from the interactable flag and the stored pointer flags, and shows it
 * on a graphic as a tint or a swapped sprite. The down, drag and up handlers update the flags and
 * then call applyTransition, which works the state out afresh. cancelPress here and setHovered
 * change flags only, so their effect shows at the next applyTransition.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"

namespace engine::ui {

Selectable::Selectable() { detail::uiComponentMade(); }

SpriteState Selectable::spriteState() const { return {m_highlightedSprite, m_pressedSprite, m_disabledSprite}; }

void Selectable::setSpriteState(const SpriteState& state) {
    m_highlightedSprite = state.highlightedSprite;
    m_pressedSprite = state.pressedSprite;
    m_disabledSprite = state.disabledSprite;
    applyTransition();
}

// The order is the priority: disabled hides a press, and a press hides hovering. A press dragged
// off the control falls back to Highlighted or Normal.
SelectionState Selectable::currentState() const {
    if (!interactable) return SelectionState::Disabled;
    if (m_pressed && m_pointerInside) return SelectionState::Pressed;
    if (m_hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::resolvedTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return m_ownGraphic.get(object());
}

void Selectable::applyTransition() {
    Graphic* target = resolvedTarget();
    if (!target) return;
    const SelectionState state = currentState();
    switch (transition) {
    case Transition::None:
        break;
    case Transition::ColorTint: {
        Color c = normalColor;
        if (state == SelectionState::Highlighted) c = highlightedColor;
        else if (state == SelectionState::Pressed) c = pressedColor;
        else if (state == SelectionState::Disabled) c = disabledColor;
        const float m = colorMultiplier;
        // Alpha is multiplied too: a disabled alpha of 0.5 with a multiplier of 2 gives 1.
        target->setTint({c.r * m, c.g * m, c.b * m, c.a * m});
        break;
    }
    case Transition::SpriteSwap:
        if (auto* image = dynamic_cast<Image*>(target)) {
            std::shared_ptr<Sprite> s;
            if (state == SelectionState::Highlighted) s = m_highlightedSprite;
            else if (state == SelectionState::Pressed) s = m_pressedSprite;
            else if (state == SelectionState::Disabled) s = m_disabledSprite;
            // In the normal state `s` is still empty, which leaves the image with its own sprite.
            image->setOverrideSprite(std::move(s));
        }
        break;
    }
}

void Selectable::onEnable() { applyTransition(); }

// Flags are cleared before the transition, so the graphic isn't left looking pressed or
// highlighted.
void Selectable::onDisable() {
    cancelPress();
    m_hovered = false;
    applyTransition();
}

void Selectable::pointerDown(const PointerSample&) {
    m_pressed = true;
    m_pointerInside = true;
    applyTransition();
}

void Selectable::pointerDrag(const PointerSample&, bool inside) {
    // Moves that don't cross the control's edge can't change the state, so they stop here.
    if (m_pointerInside == inside) return;
    m_pointerInside = inside;
    applyTransition();
}

void Selectable::pointerUp(const PointerSample&, bool inside) {
    m_pressed = false;
    m_pointerInside = inside;
    applyTransition();
}

void Selectable::cancelPress() {
    m_pressed = false;
    m_pointerInside = false;
}

} // namespace engine::ui
