#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/VirtualControl.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine::ui {

class RectTransform;

enum class JoystickMode {
    /// The value is where the finger is, relative to the stick's centre: for walking.
    Stick,
    /// The value is how far the finger moved this frame: for looking around.
    Touchpad,
};

/// An on-screen stick on a UI element: the finger that presses it drives two named virtual
/// axes of the input system (engine/input/Input.h), which the game reads like any other axis
/// from the next frame on. The element's rectangle is where a press starts; once pressed, the
/// stick follows its finger anywhere on the screen until that finger lifts.
///
/// Stick mode: value = (finger − centre) / radius, kept inside the unit circle; inside the
/// dead zone (a fraction of the radius) both axes read 0. The centre is the element's centre,
/// or the press point with `centreOnPress`. Touchpad mode: value = the finger's movement this
/// frame in canvas units × `sensitivity` (the input system clamps it to -1..1), 0 while the
/// finger rests. Either way the knob (`handleRect`) follows the finger within `radius` and
/// goes back to its place when the press ends.
///
/// On release, cancel, disable, deactivation or destruction both axes return to 0, so a stick
/// never keeps walking with nobody touching it. A pointer position that is not a number is
/// skipped; published values are always finite. Bad settings (a radius that is not positive,
/// a dead zone outside 0..1) are logged once per field and read as safe values. Without an
/// input system in the runtime nothing is published. Main thread only.
class Joystick : public Selectable {
public:
    static void describe(TypeBuilder<Joystick>& type);

    /// Axis names; an empty name publishes nothing for that direction.
    std::string horizontalAxis;
    std::string verticalAxis;
    JoystickMode mode = JoystickMode::Stick;
    /// How far the knob travels from the centre, in canvas units; also full deflection.
    float radius = 50.0f;
    /// Fraction 0..1 of the radius that reads as centred (stick mode).
    float deadZone = 0.1f;
    /// Touchpad mode: axis units per canvas unit of finger movement in one frame.
    float sensitivity = 0.1f;
    /// Stick mode: the press point becomes the centre (a stick that appears under the thumb)
    /// instead of the element's centre.
    bool centreOnPress = false;
    /// The knob, moved with the finger; usually a child of this element.
    Ref<RectTransform> handleRect;

    /// This frame's value as last published (before the input system's clamp).
    Vec2 value() const { return m_value; }
    /// The pointer id that holds the stick, if any.
    std::optional<int> finger() const { return m_finger; }

    void pointerDown(const PointerSample& p) override;
    void pointerDrag(const PointerSample& p, bool inside) override;
    void pointerUp(const PointerSample& p, bool inside) override;
    void cancelPress() override;

private:
    /// The pointer in this element's own units (canvas units, y up), or nothing for a
    /// position that is not a number.
    std::optional<Vec2> toLocal(const PointerSample& p);
    void follow(Vec2 local);
    void release();
    void publish(Vec2 v);
    void placeKnob(Vec2 offset);
    float checkedRadius();
    float checkedDeadZone();
    float checkedSensitivity();
    void report(std::uint8_t bit, const std::string& message);

    std::optional<int> m_finger;
    Vec2 m_origin;
    Vec2 m_centre;
    Vec2 m_last;
    Vec2 m_value;
    Vec2 m_knobRest;
    Ref<RectTransform> m_knob; // the knob moved by this press, put back on release
    detail::PublishedAxis m_horizontal;
    detail::PublishedAxis m_vertical;
    std::uint8_t m_reported = 0;
};

} // namespace engine::ui
