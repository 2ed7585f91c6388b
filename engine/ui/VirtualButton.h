#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/VirtualControl.h"

#include <optional>
#include <string>

namespace engine::ui {

/// An on-screen button that holds the named virtual button of the input system
/// (engine/input/Input.h) while the finger that pressed it stays down, wherever that finger
/// slides; the game sees the press and the release from the next frame on. Lifting the
/// finger, a cancelled touch, making it non-interactable, disabling or deactivating it, or a
/// scene change releases the button, so a held button never sticks. Without an input system
/// in the runtime nothing is published. Main thread only.
class VirtualButton : public Selectable {
public:
    static void describe(TypeBuilder<VirtualButton>& type);

    /// The virtual button held while pressed; empty publishes nothing.
    std::string buttonName;

    /// True while a finger holds the button.
    bool held() const { return m_finger.has_value(); }

    void pointerDown(const PointerSample& p) override;
    void pointerDrag(const PointerSample& p, bool inside) override;
    void pointerUp(const PointerSample& p, bool inside) override;
    void cancelPress() override;

private:
    void hold(bool held);

    std::optional<int> m_finger;
    detail::PublishedButton m_published;
};

} // namespace engine::ui
