// The six Euler orders for the tests of the Euler builders of a rotation type
// (Float3X3, Quaternion): each with its builders and its axes, the first
// applied first; and random angles for them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "mathematics/matrices/rotation_order.h"
#include "mathematics/softfloat/soft_float.h"
#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/matrices/matrix_oracles.h"

namespace Vestrel::Mathematics::Testing {

template <class T>
struct EulerOrder {
    const char* name;
    Math::RotationOrder order;
    T (*build)(Float3);
    T (*buildFromAngles)(SoftFloat, SoftFloat, SoftFloat);
    int first, second, third;
};

template <class T>
inline const std::array<EulerOrder<T>, 6> EulerOrders = {{
    {"XYZ", Math::RotationOrder::XYZ, T::EulerXYZ, T::EulerXYZ, 0, 1, 2},
    {"XZY", Math::RotationOrder::XZY, T::EulerXZY, T::EulerXZY, 0, 2, 1},
    {"YXZ", Math::RotationOrder::YXZ, T::EulerYXZ, T::EulerYXZ, 1, 0, 2},
    {"YZX", Math::RotationOrder::YZX, T::EulerYZX, T::EulerYZX, 1, 2, 0},
    {"ZXY", Math::RotationOrder::ZXY, T::EulerZXY, T::EulerZXY, 2, 0, 1},
    {"ZYX", Math::RotationOrder::ZYX, T::EulerZYX, T::EulerZYX, 2, 1, 0},
}};

// count angle triples between -10 and 10 radians.
inline std::vector<Float3> RandomEulerAngles(std::uint64_t seed, int count) {
    RandomBits random(seed);
    std::vector<Float3> angles;
    for (int i = 0; i < count; ++i) angles.push_back(RandomFloat3(random, -10, 10));
    return angles;
}

// Lane axis (0 for x) of v.
inline SoftFloat AxisLane(Float3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

}  // namespace Vestrel::Mathematics::Testing
