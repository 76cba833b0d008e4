// A rotation as a unit quaternion (x, y, z vector part, w scalar part).
//
// Euler angles are in degrees; Euler(x, y, z) applies the z turn first, then
// x, then y, so it equals Euler(0, y, 0) * Euler(x, 0, 0) * Euler(0, 0, z).
// EulerAngles() reads each angle back in [0, 360).
#pragma once

#include "engine/math/vector3.h"

namespace Vestrel::Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // A turn of angleDegrees about axis (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    Vector3 EulerAngles() const;

    // The rotation whose forward (+z) is along forward and whose up is as close to
    // up as possible. A zero forward gives identity; a forward parallel to up
    // gives the shortest turn of +z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest rotation turning from onto to. Opposite directions turn 180
    // degrees about world up (about world right when they lie along up).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle between two rotations in degrees, 0 to 180.
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // from turned toward to by at most maxDegrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // q scaled to unit length; identity when its length is (nearly) zero.
    static Quaternion Normalize(Quaternion q);
    Quaternion Normalized() const { return Normalize(*this); }

    // Exact, component by component.
    friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

// The rotation a then b applied to the result: (a * b) * v == a * (b * v).
Quaternion operator*(Quaternion a, Quaternion b);
// v rotated by q.
Vector3 operator*(Quaternion q, Vector3 v);

}  // namespace Vestrel::Engine
