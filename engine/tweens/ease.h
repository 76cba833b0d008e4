// Easing curves of tweens: a fraction of time in [0, 1] to a fraction of the
// way. OutQuad is the default of every tween unless it sets another.
#pragma once

#include <cstdint>

namespace Vestrel::Engine {

enum class Ease : std::uint8_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine };

inline constexpr Ease DefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace Vestrel::Engine
