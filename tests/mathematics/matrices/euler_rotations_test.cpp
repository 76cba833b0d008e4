// The Euler builders of Float3X3 in their six orders and the dispatch on
// Math::RotationOrder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "tests/mathematics/matrices/euler_orders.h"
#include "tests/mathematics/matrices/matrix_oracles.h"

namespace Vestrel::Mathematics {
namespace {

using Math::RotationOrder;
using Testing::Exact;
using Testing::RandomBits;
using Testing::RealMatrix;

SoftFloat F(float value) { return Testing::FromFloat(value); }

using Builder = Float3X3 (*)(Float3);
using Order = Testing::EulerOrder<Float3X3>;
const auto& Orders = Testing::EulerOrders<Float3X3>;

std::vector<Float3> RandomAngles(std::uint64_t seed, int count) { return Testing::RandomEulerAngles(seed, count); }
SoftFloat Lane(Float3 v, int axis) { return Testing::AxisLane(v, axis); }

// R_third * R_second * R_first in exact arithmetic, each from the package's
// sine and cosine of its angle.
RealMatrix RealEuler(const Order& order, Float3 xyz) {
    // Sine and cosine come from SoftFloatMath and are then taken as exact, so their own error is
    // in the expected matrix too. What remains to be measured is the rounding of the builder's
    // products and sums.
    const auto rotation = [&](int axis) {
        const SoftFloat angle = Lane(xyz, axis);
        return Testing::RealRotation(axis, Exact(SoftFloatMath::Sin(angle)), Exact(SoftFloatMath::Cos(angle)));
    };
    // The rightmost factor acts on a vector first, so for XYZ this is Rz * (Ry * Rx).
    return rotation(order.third) * (rotation(order.second) * rotation(order.first));
}

TEST(EulerRotations, EveryOrderIsTheProductOfItsSingleAxisRotations) {
    for (const Order& order : Orders) {
        // The seed is fixed, so every order is tried on the same 2000 triples.
        for (const Float3 xyz : RandomAngles(0xE01E, 2000)) {
            // 2^-20 is about 9.5e-7, or 8 times the spacing of floats just above 1, and bounds the
            // largest difference in any cell.
            EXPECT_LE(Testing::MaxDifference(Testing::ToReal(order.build(xyz)), RealEuler(order, xyz)), std::ldexp(1.0, -20))
                << order.name << " " << ::testing::PrintToString(xyz);
        }
    }
}

TEST(EulerRotations, AllFormsOfAnOrderGiveTheSameBits) {
    std::vector<Float3> angles = RandomAngles(0xF0F0, 200);
    // The forms must also agree on a NaN, an infinity and -0, which the random angles do not
    // supply on purpose.
    angles.push_back(Float3(SoftFloat::NaN(), F(1), F(-2)));
    angles.push_back(Float3(F(0.5f), SoftFloat::PositiveInfinity(), SoftFloat::FromRaw(0x80000000u)));
    for (const Float3 xyz : angles) {
        for (const Order& order : Orders) {
            const Float3X3 want = order.build(xyz);
            EXPECT_THAT(order.buildFromAngles(xyz.x, xyz.y, xyz.z), Testing::SameBits(want)) << order.name;
            EXPECT_THAT(Float3X3::Euler(xyz, order.order), Testing::SameBits(want)) << order.name;
            EXPECT_THAT(Float3X3::Euler(xyz.x, xyz.y, xyz.z, order.order), Testing::SameBits(want)) << order.name;
        }
        // Without an order argument the result is that of ZXY, in line with RotationOrder::Default
        // below.
        EXPECT_THAT(Float3X3::Euler(xyz), Testing::SameBits(Float3X3::EulerZXY(xyz)));
        EXPECT_THAT(Float3X3::Euler(xyz.x, xyz.y, xyz.z), Testing::SameBits(Float3X3::EulerZXY(xyz)));
        // Values outside the six orders must fall through the dispatch to the identity matrix
        // instead of picking some builder.
        for (const int value : {6, 7, 255}) {
            const auto order = static_cast<RotationOrder>(value);
            EXPECT_THAT(Float3X3::Euler(xyz, order), Testing::SameBits(Float3X3::identity)) << value;
            EXPECT_THAT(Float3X3::Euler(xyz.x, xyz.y, xyz.z, order), Testing::SameBits(Float3X3::identity)) << value;
        }
    }
    EXPECT_EQ(RotationOrder::Default, RotationOrder::ZXY);
    EXPECT_EQ(sizeof(RotationOrder), 1u);
}

// The cells made of one sine, and those that flip a cosine before its product
// with a sine.
SoftFloat Cell(const Float3X3& m, int column, int row) { return Lane(column == 0 ? m.c0 : (column == 1 ? m.c1 : m.c2), row); }

TEST(EulerRotations, SingleSineCellsCopyTheSinesBits) {
    // Each row names a builder, the column and row of a cell, and the axis whose sine it holds.
    // For XZY, column 0, row 1 is the sine of the z angle. Such a cell needs no rounding, so its
    // bits must equal the sine's, with at most the sign turned.
    struct Case {
        Builder build;
        int column, row, axis;
        bool flipped;
    } cases[] = {
        {Float3X3::EulerXZY, 0, 1, 2, false}, {Float3X3::EulerYXZ, 1, 2, 0, false}, {Float3X3::EulerZYX, 2, 0, 1, false},
        {Float3X3::EulerXYZ, 0, 2, 1, true},  {Float3X3::EulerYZX, 1, 0, 2, true},  {Float3X3::EulerZXY, 2, 1, 0, true},
    };
    for (const Float3 xyz : RandomAngles(0x5153, 100)) {
        for (const Case& c : cases) {
            const SoftFloat sine = SoftFloatMath::Sin(Lane(xyz, c.axis));
            EXPECT_EQ(Cell(c.build(xyz), c.column, c.row).RawValue(), (c.flipped ? -sine : sine).RawValue());
        }
    }
}

// Each cell here is a product that must be computed as (-cosine) * sine. In SoftFloat this can
// differ in its bits from -(cosine * sine), so moving the minus sign across the product changes
// results.
TEST(EulerRotations, FlippedCosinesAreFlippedBeforeTheProduct) {
    struct Case {
        const char* what;
        Builder build;
        int column, row, cosineAxis, sineAxis;
    } cases[] = {
        {"XZY c0.z", Float3X3::EulerXZY, 0, 2, 2, 1}, {"XZY c2.y", Float3X3::EulerXZY, 2, 1, 2, 0},
        {"YXZ c0.z", Float3X3::EulerYXZ, 0, 2, 0, 1}, {"YXZ c1.x", Float3X3::EulerYXZ, 1, 0, 0, 2},
        {"ZYX c1.x", Float3X3::EulerZYX, 1, 0, 1, 2}, {"ZYX c2.y", Float3X3::EulerZYX, 2, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // Counted per cell, so each of the six has to show that its angles really tell the two
        // forms apart; without that, the comparison above could pass for either form.
        int differsFromFlippingAfter = 0;
        for (const Float3 xyz : RandomAngles(0xF11B, 300)) {
            const SoftFloat cosine = SoftFloatMath::Cos(Lane(xyz, c.cosineAxis));
            const SoftFloat sine = SoftFloatMath::Sin(Lane(xyz, c.sineAxis));
            const SoftFloat cell = Cell(c.build(xyz), c.column, c.row);
            EXPECT_EQ(cell.RawValue(), ((-cosine) * sine).RawValue()) << c.what;
            if (cell.RawValue() != (-(cosine * sine)).RawValue()) ++differsFromFlippingAfter;
        }
        // The two orders of flip and product do differ on these angles.
        EXPECT_GT(differsFromFlippingAfter, 0) << c.what;
    }
}

TEST(EulerRotations, ANaNAngleReachesOnlyTheCellsThatUseIt) {
    // The x rotation is applied first and leaves the x axis alone, so column 0 depends only on the
    // y and z angles. A full matrix product would spoil it all the same, since 0 * NaN is NaN, so
    // the builder must leave the zero terms out.
    const Float3X3 m = Float3X3::EulerXYZ(Float3(SoftFloat::NaN(), F(0.3f), F(-1.1f)));
    for (int row = 0; row < 3; ++row) {
        EXPECT_FALSE(Cell(m, 0, row).IsNaN()) << row;
        EXPECT_TRUE(Cell(m, 1, row).IsNaN()) << row;
        EXPECT_TRUE(Cell(m, 2, row).IsNaN()) << row;
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
