/*
 * Builds rotations from axes, Euler angles and directions, then combines, measures and blends
 * them, without shared state. LookRotation makes three perpendicular axes for FromBasis, or falls
 * back on FromToRotation when up gives no sideways direction. RotateTowards turns a limit in
 * degrees into a fraction through Angle and hands it to SlerpUnclamped. Products are not
 * renormalised, and rotating a vector relies on a unit quaternion.
 */
#include "engine/math/quaternion.h"

#include <cmath>

namespace Vestrel::Engine {

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Two cross products replace a full matrix. For 90 degrees about +y, u = (0, 0.707, 0) and w =
// 0.707; v = (0, 0, 1) gives t = (1.414, 0, 0), and the sum is (1, 0, 0), so forward turns to the
// right.
Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w (u x v) + 2 u x (u x v), u the vector part.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) return Identity();
    float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
    float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
    float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz; m12 = -sin(x).
    Quaternion q = Normalize(*this);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // Rounding can push the entry just past 1, where asin would return NaN.
    float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex;
    float ey;
    float ez;
    // The limit is reached about 0.26 degrees from vertical. There cos(x) nearly vanishes, and
    // with it the entries the other branch gives to atan2, so y and z could not be told apart.
    if (std::fabs(sinX) > 0.99999f) {
        // Looking straight up or down: the y and z turns share one axis; put it all in y.
        ex = std::asin(sinX);
        // At x = 90 these entries hold only the difference y - z: Euler(90, 50, 20) reads back as
        // (90, 30, 0), the same rotation.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    }
    return {Mathf::WrapDegrees(ex * Mathf::Rad2Deg), Mathf::WrapDegrees(ey * Mathf::Rad2Deg),
            Mathf::WrapDegrees(ez * Mathf::Rad2Deg)};
}

namespace {

// The quaternion of an orthonormal basis given as its three columns.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is not small, so s, four times that
    // component, is a sound divisor. A half turn about y has trace -1 and m11 = 1: s is 4 and y
    // comes out as 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(up, f);
    // Catches an up that is zero or parallel to f, since neither leaves a cross product to
    // normalise.
    if (right.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    right = right.Normalized();
    Vector3 trueUp = Vector3::Cross(f, right);
    return FromBasis(right, trueUp, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float d = Vector3::Dot(a, b);
    // Directions less than about 0.08 degrees apart count as equal.
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Up();
        if (std::fabs(Vector3::Dot(a, axis)) > 0.999f) axis = Vector3::Right();
        // Remove the part of the axis along a so the half turn is exact.
        axis = Vector3::ProjectOnPlane(axis, a).Normalized();
        // A half turn has w = cos(90 degrees) = 0, so the vector part is the unit axis itself.
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle); both are the half-angle
    // values times 2 cos(angle / 2), which normalising removes. At 90 degrees both are 1 and
    // become 0.707.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps acos in its domain.
    float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    // The ends exactly, so that a full step lands on the target itself.
    if (!(t > 0.0f)) return a;
    if (t >= 1.0f) return b;
    return SlerpUnclamped(a, b, t);
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
        // Negating b keeps its rotation but puts it on the shorter arc from a.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa;
    float wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: a normalised straight blend is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        // The blend above has taken the small angles, so sinTheta is not near zero here.
        float theta = std::acos(d);
        float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

// With the rotations 90 degrees apart and maxDegrees 30, t is 1/3. Angle reports tiny differences
// as 0, which lands on to and avoids dividing by zero.
Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float length = std::sqrt(Dot(q, q));
    if (length < 1e-12f) return Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

}  // namespace Vestrel::Engine
