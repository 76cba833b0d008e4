/*
 * Computes each curve with a direct formula; t is not clamped, so callers keep it within [0, 1].
 */
#include "engine/tweens/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace Vestrel::Engine {

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0f);
        // The halves meet at t = 0.5: 2 * 0.25 = 0.5 and -1 + 3 * 0.5 = 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutSine: return -0.5f * (std::cos(Mathf::Pi * t) - 1.0f);
    }
    return t;
}

}  // namespace Vestrel::Engine
