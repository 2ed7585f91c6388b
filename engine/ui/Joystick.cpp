/*
 * Turns one finger's screen position into two axis values and a knob position. pointerDown claims
 * the finger and records the centre, the origin and the knob's rest position; it and pointerDrag
 * pass the position, converted by toLocal, to follow, which moves the knob and publishes the
 * value. pointerUp and cancelPress both end in release, which zeroes the axes and puts the knob
 * back. Other fingers are ignored until then.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr std::uint8_t kBadRadius = 1u << 0;
constexpr std::uint8_t kBadDeadZone = 1u << 1;
constexpr std::uint8_t kBadSensitivity = 1u << 2;
constexpr std::uint8_t kBadMode = 1u << 3;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

void Joystick::describe(TypeBuilder<Joystick>& type) {
    describeSelectable(type);
    type.field("horizontalAxis", &Joystick::horizontalAxis)
        .field("verticalAxis", &Joystick::verticalAxis)
        .field("mode", &Joystick::mode)
        .field("radius", &Joystick::radius)
        .field("deadZone", &Joystick::deadZone)
        .field("sensitivity", &Joystick::sensitivity)
        .field("centreOnPress", &Joystick::centreOnPress)
        .field("handleRect", &Joystick::handleRect);
}

void Joystick::report(std::uint8_t bit, const std::string& message) {
    if (m_reported & bit) return;
    m_reported |= bit;
    log::error(cat("Joystick on \"", object().name(), "\": ", message));
}

float Joystick::checkedRadius() {
    if (std::isfinite(radius) && radius > 0) return radius;
    report(kBadRadius, cat("radius ", radius, " is not a positive number of canvas units; the stick reads 0"));
    // Zero tells follow to hold the knob at the origin and skip the division by the radius.
    return 0.0f;
}

float Joystick::checkedDeadZone() {
    if (deadZone >= 0.0f && deadZone <= 1.0f) return deadZone;
    // NaN is handled apart because clamp would not turn it into a number; 1.5 becomes 1 and -0.2
    // becomes 0.
    const float used = std::isnan(deadZone) ? 0.0f : std::clamp(deadZone, 0.0f, 1.0f);
    report(kBadDeadZone, cat("deadZone ", deadZone, " is not a fraction 0..1; ", used, " used instead"));
    return used;
}

float Joystick::checkedSensitivity() {
    if (std::isfinite(sensitivity)) return sensitivity;
    report(kBadSensitivity, cat("sensitivity ", sensitivity, " is not a finite number; the touchpad reads 0"));
    return 0.0f;
}

std::optional<Vec2> Joystick::toLocal(const PointerSample& p) {
    if (!finite(p.position)) return std::nullopt;
    RectTransform* rt = object().getComponent<RectTransform>();
    if (!rt) return std::nullopt;
    const UiSystem* ui = UiSystem::find(runtime());
    const float screenHeight = ui ? ui->screenSize().y : UiSystem::kDefaultScreenSize.y;
    // Pointer y runs down while screenToLocal takes y up: on a screen 720 high, 100 becomes 620.
    const Vec2 local = rt->screenToLocal({p.position.x, screenHeight - p.position.y});
    if (!finite(local)) return std::nullopt; // a collapsed (zero-scale) element
    return local;
}

void Joystick::pointerDown(const PointerSample& p) {
    if (!interactable || m_finger) return;
    const std::optional<Vec2> local = toLocal(p);
    if (!local) return;
    // The base class sees the press only once the position is usable, so a skipped press leaves no
    // pressed state behind.
    Selectable::pointerDown(p);
    m_finger = p.id;
    RectTransform* rt = object().getComponent<RectTransform>();
    m_centre = rt ? rt->rect().center() : Vec2{};
    m_origin = centreOnPress ? *local : m_centre;
    // Starting from the press point makes the first touchpad movement zero.
    m_last = *local;
    // Kept for the whole press, so that changing handleRect meanwhile still puts back the knob
    // that was moved. Its rest position must be read before follow moves it.
    m_knob = handleRect;
    if (RectTransform* knob = m_knob.get()) m_knobRest = knob->anchoredPosition();
    follow(*local);
}

void Joystick::pointerDrag(const PointerSample& p, bool) {
    if (!m_finger || p.id != *m_finger) return;
    // The stick stays pressed wherever the finger wanders; only lifting it lets go.
    Selectable::pointerDrag(p, true);
    // Without a usable position a stick holds its last value, but a touchpad must drop to 0 or its
    // last movement would repeat.
    if (const std::optional<Vec2> local = toLocal(p)) follow(*local);
    else if (mode == JoystickMode::Touchpad) publish({}); // no movement known this frame
}

void Joystick::pointerUp(const PointerSample& p, bool inside) {
    if (!m_finger || p.id != *m_finger) return;
    Selectable::pointerUp(p, inside);
    release();
}

void Joystick::cancelPress() {
    Selectable::cancelPress();
    release();
}

void Joystick::follow(Vec2 local) {
    const float r = checkedRadius();
    const Vec2 offset = local - m_origin;
    const float distance = offset.length();
    // Shortens the offset to the radius, keeping its direction: with radius 50, (60, 80) is 100
    // long and becomes (30, 40), which stick mode publishes as (0.6, 0.8).
    Vec2 reach = offset;
    if (!(r > 0)) reach = {};
    else if (distance > r) reach = offset * (r / distance);
    // With centreOnPress the origin is the press point, so the knob also moves by that point's
    // distance from the centre.
    placeKnob(m_origin - m_centre + reach);

    Vec2 v;
    if (mode == JoystickMode::Touchpad) {
        v = (local - m_last) * checkedSensitivity();
    } else {
        if (mode != JoystickMode::Stick)
            report(kBadMode, cat("mode ", static_cast<int>(mode), " is neither Stick (0) nor Touchpad (1); Stick used"));
        if (r > 0) {
            v = reach / r;
            // Values past the dead zone are not rescaled: at 0.1, a length of 0.09 reads 0 and
            // 0.11 stays 0.11.
            if (v.length() < checkedDeadZone()) v = {};
        }
    }
    m_last = local;
    publish(v);
}

void Joystick::release() {
    m_finger.reset();
    publish({});
    if (RectTransform* knob = m_knob.get()) knob->setAnchoredPosition(m_knobRest);
    m_knob.reset();
}

void Joystick::publish(Vec2 v) {
    if (!finite(v)) v = {};
    m_value = v;
    Input* input = detail::inputOf(runtime());
    m_horizontal.set(input, horizontalAxis, v.x);
    m_vertical.set(input, verticalAxis, v.y);
}

void Joystick::placeKnob(Vec2 offset) {
    RectTransform* knob = m_knob.get();
    if (!knob) return;
    // The offset is in this element's units; the knob's position is in its parent's.
    const Transform& self = transform();
    const Transform* parent = knob->transform().parent();
    auto inParent = [&](Vec2 local) {
        const Vec3 world = self.transformPoint({local.x, local.y, 0.0f});
        const Vec3 p = parent ? parent->inverseTransformPoint(world) : world;
        return Vec2{p.x, p.y};
    };
    // Subtracting two mapped points cancels the translation and leaves rotation and scale.
    const Vec2 shift = inParent(m_centre + offset) - inParent(m_centre);
    if (finite(shift)) knob->setAnchoredPosition(m_knobRest + shift);
}

} // namespace engine::ui
