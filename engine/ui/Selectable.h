#pragma once

#include "engine/core/Vec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/AssetFields.h"
#include "engine/ui/ComponentCache.h"
#include "engine/ui/UiEvent.h"

#include <memory>

namespace engine::ui {

class Graphic;
class Image;
struct PointerSample;

/// How a control shows its state on its target graphic.
enum class Transition {
    None,
    ColorTint,   // the target's tint becomes the state's colour times colorMultiplier
    SpriteSwap,  // the target image shows the state's picture (its own sprite when normal)
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

/// The pictures a picture-swap control shows; an empty one keeps the normal picture.
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

/// A control the pointer can press: the base of buttons, sliders and on-screen sticks. Pressed
/// while a pointer that went down on it is held over it, highlighted while a mouse hovers it,
/// disabled while not interactable. State changes show at once (no fade). The UI system delivers pointer
/// events at the start of the frame. Main thread only.
class Selectable : public Component {
public:
    template <class T>
    static void describeSelectable(TypeBuilder<T>& type);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    /// The graphic the transition acts on; the object's first graphic when empty.
    Ref<Graphic> targetGraphic;
    // Tints of the colour-tint transition.
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    Selectable();

    /// The state pictures; setting them shows the new set at once.
    SpriteState spriteState() const;
    void setSpriteState(const SpriteState& state);

    /// Press state as the pointers left it, and the state the transition shows.
    bool isPressed() const { return m_pressed && m_pointerInside; }
    SelectionState currentState() const;
    /// Shows the current state on the target graphic.
    void applyTransition();
    Graphic* resolvedTarget() const;

    void onEnable() override;
    void onDisable() override;

    // --- called by the UI system ----------------------------------------------------------
    virtual void pointerDown(const PointerSample& p);
    /// The capturing pointer moved while held; `inside` tells whether it is over the control.
    virtual void pointerDrag(const PointerSample& p, bool inside);
    virtual void pointerUp(const PointerSample& p, bool inside);
    void setHovered(bool hovered) { m_hovered = hovered; }
    /// Ends a press without a click (the control went away or the pointer was lost).
    virtual void cancelPress();

protected:
    bool m_pressed = false;
    bool m_pointerInside = false;
    bool m_hovered = false;
    std::shared_ptr<Sprite> m_highlightedSprite, m_pressedSprite, m_disabledSprite;

private:
    mutable detail::CachedComponent<Graphic> m_ownGraphic;
};

} // namespace engine::ui

namespace engine::ui {

template <class T>
void Selectable::describeSelectable(TypeBuilder<T>& type) {
    type.field("interactable", static_cast<bool T::*>(&Selectable::interactable))
        .field("transition", static_cast<Transition T::*>(&Selectable::transition))
        .field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic))
        .field("normalColor", static_cast<Color T::*>(&Selectable::normalColor))
        .field("highlightedColor", static_cast<Color T::*>(&Selectable::highlightedColor))
        .field("pressedColor", static_cast<Color T::*>(&Selectable::pressedColor))
        .field("disabledColor", static_cast<Color T::*>(&Selectable::disabledColor))
        .field("colorMultiplier", static_cast<float T::*>(&Selectable::colorMultiplier))
        .field("highlightedSprite", static_cast<std::shared_ptr<Sprite> T::*>(&Selectable::m_highlightedSprite))
        .field("pressedSprite", static_cast<std::shared_ptr<Sprite> T::*>(&Selectable::m_pressedSprite))
        .field("disabledSprite", static_cast<std::shared_ptr<Sprite> T::*>(&Selectable::m_disabledSprite));
}

} // namespace engine::ui
