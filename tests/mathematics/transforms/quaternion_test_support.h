// What the quaternion and rigid transform tests compare with: quaternions in
// exact double arithmetic (the Hamilton product, the rotation of a vector),
// read from SoftFloat values bit for bit, and a nearness check.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "mathematics/transforms/transforms.h"
#include "tests/mathematics/matrices/matrix_oracles.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics::Testing {

using RealQuaternion = std::array<double, 4>;  // x, y, z, w
using RealVector = std::array<double, 3>;

inline RealQuaternion ToReal(Quaternion q) {
    return {Exact(q.value.x), Exact(q.value.y), Exact(q.value.z), Exact(q.value.w)};
}
inline RealVector ToReal(Float3 v) { return {Exact(v.x), Exact(v.y), Exact(v.z)}; }
inline Quaternion FromReal(const RealQuaternion& q) {
    return Quaternion(FromDouble(q[0]), FromDouble(q[1]), FromDouble(q[2]), FromDouble(q[3]));
}
inline Float3 FromReal(const RealVector& v) { return Float3(FromDouble(v[0]), FromDouble(v[1]), FromDouble(v[2])); }

// a * b: b's rotation first.
inline RealQuaternion RealProduct(const RealQuaternion& a, const RealQuaternion& b) {
    return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] + a[1] * b[3] + a[2] * b[0] - a[0] * b[2],
            a[3] * b[2] + a[2] * b[3] + a[0] * b[1] - a[1] * b[0], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}

inline RealVector Cross(const RealVector& a, const RealVector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// v rotated by q exactly: v + w t + cross(q.xyz, t) with t = 2 cross(q.xyz,
// v), which for a unit q is q (v, 0) conjugate(q). A q built from the
// package's sine and cosine is unit only to about 1e-3, so the rotations are
// compared through this form, not through the conjugation.
inline RealVector RealRotate(const RealQuaternion& q, const RealVector& v) {
    const RealVector u = {q[0], q[1], q[2]};
    RealVector t = Cross(u, v);
    for (double& lane : t) lane *= 2;
    const RealVector c = Cross(u, t);
    return {v[0] + q[3] * t[0] + c[0], v[1] + q[3] * t[1] + c[1], v[2] + q[3] * t[2] + c[2]};
}

template <std::size_t N>
void ExpectNear(const std::array<double, N>& actual, const std::array<double, N>& expected, double tolerance,
                const std::string& what = "") {
    for (std::size_t i = 0; i < N; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " lane " << i;
}

// A random unit quaternion, spread over the whole sphere.
inline RealQuaternion RandomUnitQuaternion(RandomBits& random) {
    for (;;) {
        RealQuaternion q{};
        double length = 0;
        for (double& lane : q) {
            lane = static_cast<double>(random.Between(0, 2000000)) / 1000000.0 - 1.0;
            length += lane * lane;
        }
        if (length < 0.01 || length > 1) continue;
        for (double& lane : q) lane /= std::sqrt(length);
        return q;
    }
}

}  // namespace Vestrel::Mathematics::Testing
