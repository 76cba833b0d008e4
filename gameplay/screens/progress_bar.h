// The level's progress bar: how far the tracked object (the barge) has come
// toward the end of the current level piece. The value only grows within a
// level; marks for the points of interest take the enemy colour while ahead
// of the value and the completed colour once it has passed them.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/world/component.h"
#include "engine/world/ref.h"

namespace Vestrel::Game {

class ProgressBar : public Engine::Component {
public:
    // Layout units from the bar's start to its end; a fraction f sits at f × BarLength.
    static constexpr float BarLength = 1500.0f;

    // Measures the distance to `endPoint` that a full bar stands for.
    void Init(Engine::Transform& endPoint);
    // Places mark i at fraction offsets[i] of the bar, then colours the marks
    // ahead of the value. Fractions beyond the marks the bar has are skipped.
    void SetPointsPosition(std::vector<float> offsets);
    void ResetValue();
    // Marks strictly below the value take the completed colour.
    void CheckColor();
    // Marks strictly above the value take the enemy colour.
    void SetMainColor();

    void Update() override;

    // Scene fields.
    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Engine::Slider> _slider;
    Engine::Color _complitedColor;
    Engine::Color _enemyColor;
    std::vector<Engine::Ref<Engine::Image>> _points;
    std::vector<Engine::Ref<Engine::RectTransform>> _pointsRect;

    // State.
    Engine::Ref<Engine::Transform> _endPoint;
    float _maxDistance = 0.0f;
    std::vector<float> _progress;

private:
    // Gives `color` to every mark whose fraction passes `test` against the value.
    template <class Test>
    void Recolor(Engine::Color color, Test test);
};

}  // namespace Vestrel::Game
