#pragma once

#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, shown by stretching `fillRect` and placing
/// `handleRect` inside their parents, and set by dragging a pointer along it. Every change of
/// the value, by a drag or through setValue, is reported to `onValueChanged` listeners with
/// the new value; setValueWithoutNotify changes it silently. Setting the value to what it is
/// reports nothing. Changing the range clamps the value, and a clamp that changes it is
/// reported like any other change. With whole numbers the value is rounded to the nearest
/// integer. A range with minimum above maximum is used as given (clamping then pins the value
/// to the maximum). NaN leaves the value unchanged.
class Slider : public Selectable {
public:
    static void describe(TypeBuilder<Slider>& type);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;

    float value() const { return m_value; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool whole);
    /// The value as a fraction 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void onEnable() override;

    void pointerDown(const PointerSample& p) override;
    void pointerDrag(const PointerSample& p, bool inside) override;

private:
    void set(float v, bool notify);
    float clamped(float v) const;
    void updateVisuals();
    void dragTo(const PointerSample& p);
    std::string source() const;

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
};

} // namespace engine::ui
