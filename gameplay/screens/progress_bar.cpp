/*
 * Shows how much of the straight-line distance to an end point has been covered, and recolours
 * markers as the bar passes them. Init must run before Update, which needs its end point and
 * starting distance. Marker fractions are compared directly with the slider value, whose maximum
 * Init sets to 1.
 */
#include "gameplay/screens/progress_bar.h"

#include <algorithm>
#include <utility>

#include "engine/math/vector3.h"

namespace Vestrel::Game {

void ProgressBar::Init(Engine::Transform& endPoint) {
    _endPoint = Engine::Ref<Engine::Transform>(endPoint);
    _maxDistance = Engine::Vector3::Distance(_target->Position(), endPoint.Position());
    _slider->SetMaxValue(1.0f);
}

void ProgressBar::SetPointsPosition(std::vector<float> offsets) {
    _progress = std::move(offsets);
    const std::size_t placed = std::min(_progress.size(), _pointsRect.size());
    for (std::size_t i = 0; i < placed; ++i) {
        _pointsRect[i]->SetAnchoredPosition({_progress[i] * BarLength, 0.0f});
    }
    // Only markers beyond the slider's current value get the enemy colour, so values left from an
    // earlier run matter here unless ResetValue came first.
    SetMainColor();
}

void ProgressBar::ResetValue() { _slider->SetValue(0.0f); }

template <class Test>
void ProgressBar::Recolor(Engine::Color color, Test test) {
    const float value = _slider->Value();
    const std::size_t marked = std::min(_progress.size(), _points.size());
    for (std::size_t i = 0; i < marked; ++i) {
        if (test(_progress[i], value)) _points[i]->SetColor(color);
    }
}

void ProgressBar::CheckColor() {
    // At 0.5 a marker at 0.25 is recoloured, while one at exactly 0.5 is left alone by both tests.
    Recolor(_complitedColor, [](float fraction, float value) { return fraction < value; });
}

void ProgressBar::SetMainColor() {
    Recolor(_enemyColor, [](float fraction, float value) { return fraction > value; });
}

void ProgressBar::Update() {
    const float value = 1.0f - Engine::Vector3::Distance(_target->Position(), _endPoint->Position()) / _maxDistance;
    // The bar only rises here: with 200 units at the start, 50 left gives 0.75, and drifting back
    // to 80 left gives 0.6, which is ignored.
    if (value > _slider->Value()) _slider->SetValue(value);
    CheckColor();
}

}  // namespace Vestrel::Game
