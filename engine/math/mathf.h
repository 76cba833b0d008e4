// Scalar helpers of the engine's float math: angle factors, clamping,
// interpolation and approximate comparison, all in plain single precision.
#pragma once

#include <cmath>

namespace Vestrel::Engine::Mathf {

inline constexpr float Pi = 3.14159265358979f;
// Degrees per radian and radians per degree, as single-precision constants.
inline constexpr float Rad2Deg = 57.29578f;
inline constexpr float Deg2Rad = Pi / 180.0f;
// Below this length a vector counts as zero and normalises to zero.
inline constexpr float NormalizeEpsilon = 1e-5f;

inline float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

inline int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// The fraction of the way value lies from a to b, clamped to [0, 1]; 0 when a equals b.
inline float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// value wrapped into [0, length).
inline float Repeat(float value, float length) {
    float wrapped = value - std::floor(value / length) * length;
    return Clamp(wrapped, 0.0f, length);
}

// value bouncing between 0 and length.
inline float PingPong(float value, float length) {
    float t = Repeat(value, length * 2.0f);
    return length - std::fabs(t - length);
}

// True when a and b differ by less than a small relative tolerance.
inline bool Approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, 1.1920929e-7f * 8.0f);
}

// An angle in degrees brought into [0, 360).
inline float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle rounds up to exactly 360 when 360 is added.
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}

}  // namespace Vestrel::Engine::Mathf
