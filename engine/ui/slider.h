// A slider: a value kept between its minimum and maximum. Data only.
#pragma once

#include "engine/math/mathf.h"
#include "engine/world/component.h"

namespace Vestrel::Engine {

class Slider : public Component {
public:
    float Value() const { return _value; }
    // Kept within [MinValue, MaxValue]; NaN becomes MinValue.
    void SetValue(float value) { _value = value == value ? Mathf::Clamp(value, _minValue, _maxValue) : _minValue; }
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetMinValue(float minValue) {
        _minValue = minValue;
        if (_maxValue < _minValue) _maxValue = _minValue;
        SetValue(_value);
    }
    void SetMaxValue(float maxValue) {
        _maxValue = maxValue;
        if (_minValue > _maxValue) _minValue = _maxValue;
        SetValue(_value);
    }

private:
    float _value = 0.0f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
};

}  // namespace Vestrel::Engine
