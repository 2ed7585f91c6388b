/*
 * Keeps a number inside a range, shows it through the anchors of two rectangles, and turns pointer
 * positions back into that number. The setters for value, range and rounding end in set, which
 * clamps, stores, refreshes the visuals and then notifies. A press or drag goes through dragTo,
 * which works out a fraction of the track and hands it to setNormalizedValue, so it follows the
 * same path. onEnable alone corrects the stored value without an event.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::describe(TypeBuilder<Slider>& type) {
    describeSelectable(type);
    type.field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::m_minValue)
        .field("maxValue", &Slider::m_maxValue)
        .field("wholeNumbers", &Slider::m_wholeNumbers)
        .field("value", &Slider::m_value)
        .field("onValueChanged", &Slider::onValueChanged);
}

std::string Slider::source() const { return "Slider on \"" + object().name() + "\""; }

// Rounding comes before the limits so that the result stays in range: with whole numbers and a
// range of 0..2.5, 2.6 rounds to 3 and comes back as 2.5.
float Slider::clamped(float v) const {
    if (m_wholeNumbers) v = std::round(v);
    v = std::min(v, m_maxValue);
    v = std::max(v, m_minValue);
    // With minimum 10 and maximum 5, the two lines above turn 7 into 5 and then 10; this pins it
    // to 5.
    if (m_minValue > m_maxValue) v = m_maxValue;
    return v;
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) return;
    const float next = clamped(v);
    // An unchanged value can still need redrawing: raising the maximum from 1 to 2 moves 0.5 from
    // half of the track to a quarter.
    if (next == m_value) {
        updateVisuals();
        return;
    }
    m_value = next;
    updateVisuals();
    // Notify last, so a listener that reads the slider or sets it again finds the value stored and
    // the visuals up to date.
    if (notify) onValueChanged.invoke(source(), m_value);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    if (std::isnan(v) || v == m_minValue) return;
    m_minValue = v;
    set(m_value, true);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v) || v == m_maxValue) return;
    m_maxValue = v;
    set(m_value, true);
}

void Slider::setWholeNumbers(bool whole) {
    if (whole == m_wholeNumbers) return;
    m_wholeNumbers = whole;
    set(m_value, true);
}

float Slider::normalizedValue() const {
    const float span = m_maxValue - m_minValue;
    // Written as a negation so that a NaN span is caught along with empty and inverted ranges.
    if (!(span > 0) || !std::isfinite(span)) return 0.0f;
    return std::clamp((m_value - m_minValue) / span, 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    if (std::isnan(fraction)) return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // In a range of 10..20 a fraction of 0.25 gives 12.5, which set then rounds to 13 when whole
    // numbers are on.
    setValue(m_minValue + (m_maxValue - m_minValue) * fraction);
}

void Slider::onEnable() {
    // Scene data may hold a value outside its range: bring it in quietly, as it was never shown.
    if (!std::isnan(m_value)) m_value = clamped(m_value);
    else m_value = clamped(m_minValue);
    updateVisuals();
    Selectable::onEnable();
}

void Slider::updateVisuals() {
    const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // The fill spans the whole track across the slide axis. Along it, at n = 0.25, it covers
        // 0..0.25, or 0.75..1 when reversed.
        Vec2 lo{0, 0}, hi{1, 1};
        if (reverse) (axis == 0 ? lo.x : lo.y) = 1 - n;
        else (axis == 0 ? hi.x : hi.y) = n;
        fill->setAnchorMin(lo);
        fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point on the slide axis, so the handle is moved along it and
        // not stretched.
        const float at = reverse ? 1 - n : n;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

void Slider::dragTo(const PointerSample& p) {
    // The track is the area the handle (or the fill) moves in: its parent's rectangle.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect.get()) track = f->parentRect();
    if (!track) track = object().getComponent<RectTransform>();
    if (!track) return;
    const UiSystem* ui = UiSystem::find(runtime());
    const float screenHeight = ui ? ui->screenSize().y : UiSystem::kDefaultScreenSize.y;
    // Pointer y runs down from the top while screenToLocal takes y up from the bottom: on a 600
    // pixel high screen, 100 becomes 500.
    const Vec2 local = track->screenToLocal({p.position.x, screenHeight - p.position.y});
    const UiRect r = track->rect();
    const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
    const float length = axis == 0 ? r.width : r.height;
    if (!(length > 0)) return;
    // The rectangle's origin need not be zero: with r.x = -50 and a width of 200, local x 0 is
    // 0.25. Past the ends the fraction leaves 0..1 and setNormalizedValue clamps it, so the value
    // stays at the limit.
    float fraction = axis == 0 ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) fraction = 1 - fraction;
    setNormalizedValue(fraction);
}

void Slider::pointerDown(const PointerSample& p) {
    if (!interactable) return;
    Selectable::pointerDown(p);
    dragTo(p);
}

void Slider::pointerDrag(const PointerSample& p, bool inside) {
    Selectable::pointerDrag(p, inside);
    // `inside` is not tested here, so a drag that began on the slider keeps steering it after the
    // pointer leaves.
    if (m_pressed && interactable) dragTo(p);
}

} // namespace engine::ui
