/*
 * Ties an on-screen button to one finger. A press stores the finger's id, drags and lifts count
 * only with that id, and a lift or cancel clears it; presses and releases reach the input system
 * through hold.
 */
#include "engine/ui/VirtualButton.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerInput.h"

namespace engine::ui {

void VirtualButton::describe(TypeBuilder<VirtualButton>& type) {
    describeSelectable(type);
    type.field("buttonName", &VirtualButton::buttonName);
}

void VirtualButton::pointerDown(const PointerSample& p) {
    if (!interactable || m_finger) return;
    Selectable::pointerDown(p);
    m_finger = p.id;
    hold(true);
}

void VirtualButton::pointerDrag(const PointerSample& p, bool) {
    if (!m_finger || p.id != *m_finger) return;
    // Held until lifted, so it keeps its pressed look when the thumb slides off the edge.
    Selectable::pointerDrag(p, true);
}

void VirtualButton::pointerUp(const PointerSample& p, bool inside) {
    if (!m_finger || p.id != *m_finger) return;
    Selectable::pointerUp(p, inside);
    m_finger.reset();
    hold(false);
}

void VirtualButton::cancelPress() {
    // No finger is checked: a cancel ends the press whoever holds it, and m_published sends
    // nothing if the button was already up.
    Selectable::cancelPress();
    m_finger.reset();
    hold(false);
}

void VirtualButton::hold(bool held) { m_published.set(detail::inputOf(runtime()), buttonName, held); }

} // namespace engine::ui
