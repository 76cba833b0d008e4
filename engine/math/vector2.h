// A two-component float vector: screen and layout positions, joystick axes,
// movement-plane coordinates.
#pragma once

#include <cmath>

#include "engine/math/mathf.h"

namespace Vestrel::Engine {

// A plain value, passed by copy. The compound operators change it in place; the other operators
// and the static functions return new results.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Needs no square root, so it suits comparing lengths, provided the limit is squared too, as
    // in ClampMagnitude.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector along this one; the zero vector at a length of 1e-5 or less.
    Vector2 Normalized() const {
        float length = Magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). The limit also stops a tiny difference left by
        // rounding from becoming a full-length direction.
        if (length > Mathf::NormalizeEpsilon) return {x / length, y / length};
        return Zero();
    }

    Vector2& operator+=(Vector2 other) { x += other.x; y += other.y; return *this; }
    Vector2& operator-=(Vector2 other) { x -= other.x; y -= other.y; return *this; }
    Vector2& operator*=(float scalar) { x *= scalar; y *= scalar; return *this; }
    Vector2& operator/=(float scalar) { x /= scalar; y /= scalar; return *this; }

    // Positive when the vectors are less than 90 degrees apart, zero when perpendicular; for unit
    // vectors it is the cosine of the angle.
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    // t is clamped, so from (0, 0) to (10, 20) a t of 1.5 stops at (10, 20).
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Compares squares, so the root is taken only when v must shrink. For (6, 8) and maxLength 5,
    // 100 exceeds 25, the factor is 0.5 and the result is (3, 4).
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength && sqr > 0.0f) {
            float factor = maxLength / std::sqrt(sqr);
            return {v.x * factor, v.y * factor};
        }
        return v;
    }
};

inline Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
inline Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
inline Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
inline Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }

// Approximate equality: the squared length of the difference is below 1e-10.
inline bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
// Follows the approximate ==, so vectors 1e-6 apart are not unequal.
inline bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

}  // namespace Vestrel::Engine
