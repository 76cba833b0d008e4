// The Quaternion builders: the six Euler orders against the product of their
// single-axis rotations, the Float3 and three-angle forms, the dispatch on the
// order byte, AxisAngle beside RotateX, and the look rotations.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/matrices/euler_orders.h"
#include "tests/mathematics/transforms/quaternion_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Math::RotationOrder;
using Testing::Raw;
using Testing::SameBits;

using AxisBuilder = Quaternion (*)(SoftFloat);
using Order = Testing::EulerOrder<Quaternion>;
// Each entry carries its two builders, its order byte, its name and the axis numbers first, second
// and third, so one loop can check the whole family.
const auto& Orders = Testing::EulerOrders<Quaternion>;
// Indexed by axis number, 0 for x, 1 for y and 2 for z. The axis numbers in Orders index this
// array directly, so its sequence must not change.
const AxisBuilder AxisRotations[] = {Quaternion::RotateX, Quaternion::RotateY, Quaternion::RotateZ};

TEST(EulerBuilders, EveryOrderIsTheProductOfItsSingleAxisRotations) {
    for (const Float3 xyz : Testing::RandomEulerAngles(5, 300)) {
        for (const Order& order : Orders) {
            // Picks the angle and the builder by the same axis number, then reads the result into
            // double so that the expected product adds no SoftFloat rounding.
            const auto about = [&](int axis) { return Testing::ToReal(AxisRotations[axis](Testing::AxisLane(xyz, axis))); };
            // RealProduct applies its right operand first, so the first axis stands innermost. An
            // order with axes 0, 1, 2 expects z * (y * x).
            const Testing::RealQuaternion expected =
                Testing::RealProduct(about(order.third), Testing::RealProduct(about(order.second), about(order.first)));
            Testing::ExpectNear(Testing::ToReal(order.build(xyz)), expected, 1e-6, order.name);
        }
        // Stops at the first failing triple, after all its orders have been reported, instead of
        // flooding the log with the rest.
        if (HasFailure()) return;
    }
}

TEST(EulerBuilders, TheFloat3AndThreeAngleFormsAndTheDispatchAgreeBitForBit) {
    for (const Float3 xyz : Testing::RandomEulerAngles(6, 100)) {
        for (const Order& order : Orders) {
            const Quaternion q = order.build(xyz);
            // Compared by bits, because a tolerance would hide a form that multiplies or adds in a
            // different sequence.
            EXPECT_THAT(order.buildFromAngles(xyz.x, xyz.y, xyz.z).value, SameBits(q.value)) << order.name;
            EXPECT_THAT(Quaternion::Euler(xyz, order.order).value, SameBits(q.value)) << order.name;
            EXPECT_THAT(Quaternion::Euler(xyz.x, xyz.y, xyz.z, order.order).value, SameBits(q.value)) << order.name;
        }
        // Without an order argument Euler means ZXY, in both the Float3 and the three-angle form.
        EXPECT_THAT(Quaternion::Euler(xyz).value, SameBits(Quaternion::EulerZXY(xyz).value));
        EXPECT_THAT(Quaternion::Euler(xyz.x, xyz.y, xyz.z).value, SameBits(Quaternion::EulerZXY(xyz).value));
    }
}

TEST(EulerBuilders, OrdersOutsideTheSixGiveTheIdentity) {
    // The angles are non-zero, so an identity result can only come from the dispatch and not from
    // a rotation by nothing.
    const Float3 xyz(SoftFloat(0.5f), SoftFloat(1.0f), SoftFloat(1.5f));
    for (const int order : {6, 7, 255}) {
        const auto byte = static_cast<RotationOrder>(order);
        EXPECT_THAT(Quaternion::Euler(xyz, byte).value, SameBits(Quaternion::Identity().value)) << order;
        EXPECT_THAT(Quaternion::Euler(xyz.x, xyz.y, xyz.z, byte).value, SameBits(Quaternion::Identity().value)) << order;
    }
}

TEST(EulerBuilders, ZeroAnglesGivePlusZeroVectorPartAndTheCubedCosine) {
    // The cosine of zero is taken from the package and not assumed to be exactly one. Each
    // half-angle cosine contributes one factor, which leaves its cube in w.
    const SoftFloat c = SoftFloatMath::Cos(SoftFloat::Zero());
    for (const Order& order : Orders) {
        const Quaternion q = order.build(Float3());
        // SameBits tells +0 from -0, so this also pins the sign of the zero sums in the vector
        // part.
        EXPECT_THAT(q.value, SameBits(Float4(Raw(0u), Raw(0u), Raw(0u), (c * c) * c))) << order.name;
    }
}

TEST(AxisBuilders, HoldTheHalfAngleSineAndCosine) {
    for (const Float3 angles : Testing::RandomEulerAngles(7, 50)) {
        const SoftFloat angle = angles.x;
        // 0x3F000000 is 0.5f: an angle of 1 gives h = 0.5. The expected lanes must come from this
        // same product to match bit for bit.
        const SoftFloat h = Raw(0x3F000000u) * angle;
        const SoftFloat s = SoftFloatMath::Sin(h), c = SoftFloatMath::Cos(h);
        EXPECT_THAT(Quaternion::RotateX(angle).value, SameBits(Float4(s, Raw(0u), Raw(0u), c)));
        EXPECT_THAT(Quaternion::RotateY(angle).value, SameBits(Float4(Raw(0u), s, Raw(0u), c)));
        EXPECT_THAT(Quaternion::RotateZ(angle).value, SameBits(Float4(Raw(0u), Raw(0u), s, c)));
        // AxisAngle agrees in x and w; its y and z are 0 * s, signed like s.
        const Quaternion axisAngle = Quaternion::AxisAngle(Float3(SoftFloat::One(), Raw(0u), Raw(0u)), angle);
        EXPECT_THAT(axisAngle.value, SameBits(Float4(s, Raw(0u) * s, Raw(0u) * s, c)));
    }
    const SoftFloat negative = SoftFloat(-1.0f);
    const Quaternion axisAngle = Quaternion::AxisAngle(Float3(SoftFloat::One(), Raw(0u), Raw(0u)), negative);
    // For the angle -1, s is the sine of -0.5 and negative, so 0 * s is -0. RotateX writes a plain
    // +0 in that lane. The two zeros compare equal as numbers, hence the check on raw patterns.
    EXPECT_EQ(axisAngle.value.y.RawValue(), 0x80000000u);
    EXPECT_EQ(Quaternion::RotateX(negative).value.y.RawValue(), 0u);
}

TEST(AxisBuilders, AxisAngleDoesNotNormaliseTheAxis) {
    const SoftFloat angle = SoftFloat(1.0f);
    const SoftFloat s = SoftFloatMath::Sin(Raw(0x3F000000u) * angle);
    // The axis has squared length 4 + 9 + 16 = 29, and each lane is still just its component times
    // s. A caller who wants a unit quaternion must pass a unit axis.
    const Quaternion q = Quaternion::AxisAngle(Float3(SoftFloat(2.0f), SoftFloat(3.0f), SoftFloat(-4.0f)), angle);
    EXPECT_THAT(q.value.xyz(), SameBits(Float3(SoftFloat(2.0f) * s, SoftFloat(3.0f) * s, SoftFloat(-4.0f) * s)));
}

TEST(LookBuilders, AreTheQuaternionsOfTheMatrixLookFrames) {
    Testing::RandomBits random(8);
    for (int trial = 0; trial < 100; ++trial) {
        // The vectors are neither normalised nor made perpendicular first. Forward is drawn before
        // up, and swapping the draws would change the samples.
        const Float3 forward = Testing::RandomFloat3(random, -3, 3), up = Testing::RandomFloat3(random, -3, 3);
        EXPECT_THAT(Quaternion::LookRotationSafe(forward, up).value,
                    SameBits(Quaternion(Float3X3::LookRotationSafe(forward, up)).value));
        EXPECT_THAT(Quaternion::LookRotation(forward, up).value,
                    SameBits(Quaternion(Float3X3::LookRotation(forward, up)).value));
    }
}

TEST(LookBuilders, TheWorkedDirections) {
    const Float4 identity = Quaternion::Identity().value;
    const Float3 z(Raw(0u), Raw(0u), SoftFloat::One()), y(Raw(0u), SoftFloat::One(), Raw(0u));
    // Looking along z with y up is the unrotated frame, so both forms must return the identity
    // exactly.
    EXPECT_THAT(Quaternion::LookRotationSafe(z, y).value, SameBits(identity));
    EXPECT_THAT(Quaternion::LookRotation(z, y).value, SameBits(identity));
    EXPECT_THAT(Quaternion::LookRotationSafe(Float3(), y).value, SameBits(identity)) << "zero forward";
    // With up along forward their cross product is zero and no side axis exists, so the safe form
    // falls back.
    EXPECT_THAT(Quaternion::LookRotationSafe(z, z).value, SameBits(identity)) << "up parallel to forward";
    // 1e18 squared is 1e36, which a float still holds. The fallback therefore comes from a limit
    // on the length and not from an overflow to infinity.
    EXPECT_THAT(Quaternion::LookRotationSafe(Float3(SoftFloat(1e18f), Raw(0u), Raw(0u)), y).value, SameBits(identity))
        << "squared length above 1e35";
    // The plain form has no fallback: the same parallel input that gave the identity above yields
    // NaN in every lane.
    const Float4 parallel = Quaternion::LookRotation(z, z).value;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(parallel[i].IsNaN()) << i;
}

}  // namespace
}  // namespace Vestrel::Mathematics
