#pragma once

#include "engine/ui/Selectable.h"

namespace engine::ui {

/// A pressable control. `onClick` runs when a pointer that went down on the button comes up
/// over it while the button is interactable. `onPressChanged` reports the press itself: true
/// when a pointer goes down on it, false when that pointer comes up anywhere or the press is
/// cut short (the button is disabled, deactivated or made non-interactable), so a held flag
/// never sticks.
class Button : public Selectable {
public:
    static void describe(TypeBuilder<Button>& type);

    UiEvent<> onClick;
    UiEvent<bool> onPressChanged;

    /// Clicks from code, as a player's click would (nothing while not interactable).
    void click();

    void pointerDown(const PointerSample& p) override;
    void pointerUp(const PointerSample& p, bool inside) override;
    void cancelPress() override;

private:
    std::string source() const;
};

} // namespace engine::ui
