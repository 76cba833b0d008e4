// A three-component float vector: positions, directions, Euler angles and
// scales. +x is right, +y up, +z forward.
#pragma once

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace Vestrel::Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    // From a Vector2: (x, y, 0).
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // (x, y) of this vector.
    constexpr Vector2 XY() const { return {x, y}; }

    // Whether no component is NaN or infinite.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector along this one; the zero vector at a length of 1e-5 or less.
    Vector3 Normalized() const {
        float length = Magnitude();
        if (length > Mathf::NormalizeEpsilon) return {x / length, y / length, z / length};
        return Zero();
    }

    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        float dx = a.x - b.x;
        float dy = a.y - b.y;
        float dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    // current moved toward target by at most maxDistance.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        Vector3 delta{target.x - current.x, target.y - current.y, target.z - current.z};
        float sqr = delta.SqrMagnitude();
        if (sqr == 0.0f || (maxDistance >= 0.0f && sqr <= maxDistance * maxDistance)) return target;
        float factor = maxDistance / std::sqrt(sqr);
        return {current.x + delta.x * factor, current.y + delta.y * factor, current.z + delta.z * factor};
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength && sqr > 0.0f) {
            float factor = maxLength / std::sqrt(sqr);
            return {v.x * factor, v.y * factor, v.z * factor};
        }
        return v;
    }
    // The part of v along onNormal; zero when onNormal is (nearly) zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        float sqr = Dot(onNormal, onNormal);
        if (sqr < 1e-15f) return Zero();
        float factor = Dot(v, onNormal) / sqr;
        return {onNormal.x * factor, onNormal.y * factor, onNormal.z * factor};
    }
    // v with its part along planeNormal removed.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        Vector3 along = Project(v, planeNormal);
        return {v.x - along.x, v.y - along.y, v.z - along.z};
    }
    // The angle between two directions in degrees, 0 to 180; 0 when either is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to) {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
};

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
inline Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
inline Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
inline Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }

// Approximate equality: the squared length of the difference is below 1e-10.
inline bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
inline bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

}  // namespace Vestrel::Engine
