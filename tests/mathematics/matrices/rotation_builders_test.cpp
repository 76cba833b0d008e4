// The 2x2 and 3x3 rotation and scale builders, the block of a Float4X4, the
// rotation matrix of a quaternion and the look-direction builders, and the
// Float4X4 rotations built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "mathematics/functions/geometry.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/transforms/quaternion.h"
#include "mathematics/transforms/rigid_transform.h"
#include "tests/mathematics/matrices/matrix_oracles.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Exact;
using Testing::FromFloat;
using Testing::OrthonormalityError;
using Testing::RandomBits;
using Testing::RealMatrix;
using Testing::ToReal;

// Compares rotation, scale and look-direction builders with expected results of two kinds. Where
// elements are copied or fixed, the tests demand the same bits, including -0 and NaN payloads.
// Where rounding enters, the built matrix is widened to double with ToReal and held against the
// formula evaluated in double, within a power-of-two bound. Those references take the package's
// own sine and cosine and the already rounded inputs, so the bound measures the building of the
// matrix and not the accuracy of what goes into it. The Float4X4 tests then lean on the Float3X3
// builders checked before them.
SoftFloat R(std::uint32_t raw) { return SoftFloat::FromRaw(raw); }
SoftFloat F(float value) { return FromFloat(value); }
Float3 F3(float x, float y, float z) { return Float3(F(x), F(y), F(z)); }

constexpr std::uint32_t PlusZero = 0x00000000u, MinusZero = 0x80000000u, One = 0x3F800000u;
constexpr std::uint32_t NaN = 0xFFC00000u;
const SoftFloat Zero = SoftFloat::Zero();

// The lanes are stored without normalising, so a test can pass lengths other than 1, such as w = 5
// with a zero vector part.
Quaternion Q(float x, float y, float z, float w) {
    Quaternion q;
    q.value = Float4(F(x), F(y), F(z), F(w));
    return q;
}

// Angles over several turns of both signs, the zeros, and the special values.
std::vector<SoftFloat> SampleAngles() {
    // Tests that measure with MaxDifference must skip the NaN and infinite angles, since a NaN
    // element there counts as an infinite difference.
    std::vector<SoftFloat> angles = {R(PlusZero), R(MinusZero), F(0.5f), F(-1.25f), F(3.0f), F(-7.5f), F(100.0f),
                                     SoftFloat::NaN(), SoftFloat::PositiveInfinity()};
    // The generator is seeded afresh in each call, so the callers see the same 49 angles; 20
    // radians is a little over three turns.
    RandomBits random(0xA11CE);
    for (int i = 0; i < 40; ++i) angles.push_back(Testing::RandomSoftFloat(random, -20.0, 20.0));
    return angles;
}

double Sin(SoftFloat angle) { return Exact(SoftFloatMath::Sin(angle)); }
double Cos(SoftFloat angle) { return Exact(SoftFloatMath::Cos(angle)); }

TEST(Float2X2Builders, RotateHoldsTheSineAndCosineWithTheSineFlippedInC1) {
    for (const SoftFloat angle : SampleAngles()) {
        const SoftFloat s = SoftFloatMath::Sin(angle), c = SoftFloatMath::Cos(angle);
        EXPECT_THAT(Float2X2::Rotate(angle), Testing::SameBits(Float2X2(Float2(c, s), Float2(-s, c))));
    }
    // sin(+0) is +0, and its negation in c1.x is -0, pattern 0x80000000, so a rotation by zero is
    // not the identity bit for bit.
    EXPECT_THAT(Float2X2::Rotate(Zero), Testing::HasElementBits<Float2X2>({0x3F800000u, 0x00000000u, 0x80000000u, 0x3F800000u}));
}

TEST(ScaleBuilders, CopyTheirArgumentsOntoTheDiagonalAndPlusZeroElsewhere) {
    // A -0, a NaN with a payload and an ordinary number show whether the builder copies or
    // computes: 0 * NaN, for one, would spread a NaN off the diagonal.
    const SoftFloat a = R(MinusZero), b = R(0x7FC12345u), c = F(-3.5f);
    EXPECT_THAT(Float2X2::Scale(a), Testing::HasElementBits<Float2X2>({0x80000000u, 0x00000000u, 0x00000000u, 0x80000000u}));
    EXPECT_THAT(Float2X2::Scale(b, c), Testing::HasElementBits<Float2X2>({0x7FC12345u, 0x00000000u, 0x00000000u, 0xC0600000u}));
    EXPECT_THAT(Float2X2::Scale(Float2(b, c)), Testing::SameBits(Float2X2::Scale(b, c)));
    EXPECT_THAT(Float3X3::Scale(a), Testing::HasElementBits<Float3X3>({0x80000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x80000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x80000000u}));
    EXPECT_THAT(Float3X3::Scale(a, b, c), Testing::HasElementBits<Float3X3>({0x80000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x7FC12345u, 0x00000000u, 0x00000000u, 0x00000000u, 0xC0600000u}));
    EXPECT_THAT(Float3X3::Scale(Float3(a, b, c)), Testing::SameBits(Float3X3::Scale(a, b, c)));
    EXPECT_THAT(Float4X4::Scale(a), Testing::SameBits(Float4X4(Float3X3::Scale(a), Float3::zero)));
    EXPECT_THAT(Float4X4::Scale(a, b, c), Testing::SameBits(Float4X4(Float3X3::Scale(a, b, c), Float3::zero)));
    EXPECT_THAT(Float4X4::Scale(Float3(a, b, c)), Testing::SameBits(Float4X4(Float3X3::Scale(a, b, c), Float3::zero)));
}

TEST(Float3X3FromFloat4X4, CopiesTheUpperLeftBlockBitForBit) {
    Float4X4 m;
    // Column j gets the payload 0x7FC00001 + j, so swapped columns show. The w lanes and the
    // fourth column must not reach the block.
    for (int j = 0; j < 4; ++j)
        m[j] = Float4(R(0x7FC00001u + static_cast<std::uint32_t>(j)), R(MinusZero), F(static_cast<float>(j) + 0.25f),
                      F(-9.0f));
    const Float3X3 block(m);
    EXPECT_THAT(block, Testing::SameBits(Float3X3(m.c0.xyz(), m.c1.xyz(), m.c2.xyz())));
    EXPECT_THAT(static_cast<Float3X3>(m), Testing::SameBits(block));
    EXPECT_THAT(Math::Float3X3(m), Testing::SameBits(block));
}

TEST(Float3X3FromQuaternion, FixturesEndEveryElementWithTheIdentitysElement) {
    // w enters only through products with the doubled vector part: every
    // zero sum becomes +0, so the identity comes back bit for bit.
    for (const float w : {1.0f, 5.0f, -3.0f, 0.0f, -0.0f, 1e30f})
        EXPECT_THAT(Float3X3(Q(0, 0, 0, w)), Testing::SameBits(Float3X3::identity)) << w;
    EXPECT_THAT(Float3X3(Q(-0.0f, -0.0f, -0.0f, 2.0f)), Testing::SameBits(Float3X3::identity));
    EXPECT_THAT(Float3X3(Q(1, 0, 0, 0)), Testing::HasElementBits<Float3X3>({0x3F800000u, 0x00000000u, 0x00000000u, 0x00000000u, 0xBF800000u, 0x00000000u, 0x00000000u, 0x00000000u, 0xBF800000u}));
    const Quaternion q = Q(0.1f, -0.7f, 0.5f, 0.3f);
    EXPECT_THAT(Math::Float3X3(q), Testing::SameBits(Float3X3(q)));
}

// The rotation matrix of a quaternion in exact arithmetic, from the same
// four values, not normalised.
RealMatrix RealQuaternionMatrix(const Quaternion& q) {
    const double x = Exact(q.value.x), y = Exact(q.value.y), z = Exact(q.value.z), w = Exact(q.value.w);
    RealMatrix m{3, 3};
    // The fourth entry of a row fills the unused column of the 4-wide storage, which MaxDifference
    // does not read for a 3x3 matrix. For q = (1, 0, 0, 0) the diagonal comes out as 1, -1, -1, a
    // half turn about x.
    m.e[0] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w), 0};
    m.e[1] = {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w), 0};
    m.e[2] = {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y), 0};
    return m;
}

Quaternion RandomUnitQuaternion(RandomBits& random) {
    double v[4];
    double norm = 0;
    for (double& lane : v) {
        // A draw from 0 to 2^32 - 1 maps to [-1, 1]. The divisor ends in .5, so no integer draw
        // gives exactly 0, and norm cannot be 0 in the divisions below.
        lane = static_cast<double>(random.Next32()) / 2147483647.5 - 1.0;
        norm += lane * lane;
    }
    norm = std::sqrt(norm);
    return Q(static_cast<float>(v[0] / norm), static_cast<float>(v[1] / norm), static_cast<float>(v[2] / norm),
             static_cast<float>(v[3] / norm));
}

TEST(Float3X3FromQuaternion, UnitQuaternionsGiveTheirRotationMatrix) {
    RandomBits random(0x9A7E);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = RandomUnitQuaternion(random);
        // The reference starts from q after rounding to float, so the small error in its unit
        // length is common to both sides. 2^-19 is 16 times the spacing of floats just above 1.
        EXPECT_LE(Testing::MaxDifference(ToReal(Float3X3(q)), RealQuaternionMatrix(q)), std::ldexp(1.0, -19))
            << ::testing::PrintToString(q.value);
    }
}

TEST(SingleAxisRotations, HoldTheSineAndCosineAndOneFixedColumn) {
    const SoftFloat one = R(One);
    for (const SoftFloat angle : SampleAngles()) {
        const SoftFloat s = SoftFloatMath::Sin(angle), c = SoftFloatMath::Cos(angle);
        // The angles include NaN here, so the zeros and the one must come out as constants: a zero
        // computed as 0 * s would be NaN.
        EXPECT_THAT(Float3X3::RotateX(angle), Testing::SameBits(Float3X3(Float3(one, Zero, Zero), Float3(Zero, c, s), Float3(Zero, -s, c))));
        EXPECT_THAT(Float3X3::RotateY(angle), Testing::SameBits(Float3X3(Float3(c, Zero, -s), Float3(Zero, one, Zero), Float3(s, Zero, c))));
        EXPECT_THAT(Float3X3::RotateZ(angle), Testing::SameBits(Float3X3(Float3(c, s, Zero), Float3(-s, c, Zero), Float3(Zero, Zero, one))));
    }
}

TEST(SingleAxisRotations, AreRightHandedRotationsOfTheirSineAndCosine) {
    for (const SoftFloat angle : SampleAngles()) {
        if (!angle.IsFinite()) continue;
        const double s = Sin(angle), c = Cos(angle);
        // The array order matches the axis number RealRotation takes. For axis 1 it puts s in row
        // 0 column 2 and -s in row 2 column 0, as RotateY does.
        const Float3X3 built[] = {Float3X3::RotateX(angle), Float3X3::RotateY(angle), Float3X3::RotateZ(angle)};
        // The bound is 0.0, because copying and negating floats involves no rounding. The
        // difference cannot tell +0 from -0; the bit comparison in the test above covers that.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(Testing::MaxDifference(ToReal(built[axis]), Testing::RealRotation(axis, s, c)), 0.0) << axis;
    }
}

// Rodrigues' formula in exact arithmetic from the package's s and c.
RealMatrix RealAxisAngle(Float3 axis, double s, double c) {
    // The axis keeps its length: nothing here normalises u, so the same formula can serve as
    // reference for the axis of length 2 below.
    const double u[3] = {Exact(axis.x), Exact(axis.y), Exact(axis.z)};
    RealMatrix m{3, 3};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.e[i][j] = u[i] * u[j] * (1 - c) + (i == j ? c : 0);
    // These lines add s times the cross-product matrix of u. For u = (0, 0, 1) that puts s in row
    // 1 column 0 and -s in row 0 column 1, a turn from x towards y.
    m.e[1][0] += u[2] * s, m.e[0][1] -= u[2] * s;
    m.e[0][2] += u[1] * s, m.e[2][0] -= u[1] * s;
    m.e[2][1] += u[0] * s, m.e[1][2] -= u[0] * s;
    return m;
}

TEST(AxisAngle, RotatesAboutAUnitAxisByItsSineAndCosine) {
    const Float3 axis = F3(0.6f, 0.8f, 0.0f);
    for (const SoftFloat angle : SampleAngles()) {
        if (!angle.IsFinite()) continue;
        const RealMatrix want = RealAxisAngle(axis, Sin(angle), Cos(angle));
        EXPECT_LE(Testing::MaxDifference(ToReal(Float3X3::AxisAngle(axis, angle)), want), std::ldexp(1.0, -20));
    }
}

TEST(AxisAngle, UsesTheAxisAsGiven) {
    const SoftFloat angle = F(0.75f);
    const SoftFloat c = SoftFloatMath::Cos(angle);
    // The zero axis: c on the diagonal, +0 elsewhere.
    EXPECT_THAT(Float3X3::AxisAngle(Float3::zero, angle), Testing::SameBits(Float3X3::Scale(c)));
    // An axis of length 2 is not normalised: the result is no rotation, but
    // still the formula of that axis.
    const Float3 longAxis = F3(1.2f, 1.6f, 0.0f);
    const Float3X3 scaled = Float3X3::AxisAngle(longAxis, angle);
    // Along an axis of length 2 the formula scales by 4 - 3c, about 1.8 for c near 0.73, so the
    // matrix is far from orthonormal.
    EXPECT_GT(OrthonormalityError(ToReal(scaled)), 1.0);
    EXPECT_LE(Testing::MaxDifference(ToReal(scaled), RealAxisAngle(longAxis, Sin(angle), Exact(c))), std::ldexp(1.0, -19));
}

// For forward (0, 0, 2) and up (0, 4, 0), up x forward is (8, 0, 0), which normalises to c0 = (1,
// 0, 0). Then forward x c0 is c1 = (0, 2, 0), so the length 2 of forward shows in both c1 and c2.
TEST(LookRotation, Fixtures) {
    const Float3 z = F3(0, 0, 1), y = F3(0, 1, 0);
    EXPECT_THAT(Float3X3::LookRotation(z, y), Testing::SameBits(Float3X3::identity));
    EXPECT_THAT(Float3X3::LookRotationSafe(z, y), Testing::SameBits(Float3X3::identity));
    // forward is kept as given, and up only fixes the plane.
    EXPECT_THAT(Float3X3::LookRotation(F3(0, 0, 2), F3(0, 4, 0)), Testing::HasElementBits<Float3X3>({0x3F800000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x40000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x40000000u}));
    EXPECT_THAT(Float3X3::LookRotationSafe(F3(0, 0, 2), F3(0, 4, 0)), Testing::SameBits(Float3X3::identity));
    // Parallel directions: 1 / +0 times zeros.
    EXPECT_THAT(Float3X3::LookRotation(z, z), Testing::HasElementBits<Float3X3>({0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0x00000000u, 0x00000000u, 0x3F800000u}));
    EXPECT_THAT(Float3X3::LookRotationSafe(z, z), Testing::SameBits(Float3X3::identity));
}

TEST(LookRotation, NormalisesTheCrossProductWithTheReciprocalOnTheLeft) {
    // A NaN payload in forward reaches the cross product unchanged; the
    // reciprocal is the canonical NaN, and as the left factor it wins.
    const Float3X3 m = Float3X3::LookRotation(Float3(F(0.6f), Zero, R(0x7FC00001u)), F3(0, 1, 0));
    // The x lane of the cross product carries the payload 0x7FC00001; finding it here would mean
    // that the reciprocal had become the right factor.
    EXPECT_EQ(m.c0.x.RawValue(), NaN);
    EXPECT_EQ(m.c2.z.RawValue(), 0x7FC00001u);
}

TEST(LookRotationSafe, FallsBackToTheIdentityForUnusableDirections) {
    const Float3 y = F3(0, 1, 0), z = F3(0, 0, 1);
    const SoftFloat inf = SoftFloat::PositiveInfinity();
    // 1e36 and 1e-36 both lie within the range of normal floats, so those two cases do not rest on
    // overflow or underflow of the squared length. The check after the loop accepts 1e17, whose
    // square is 1e34.
    struct Case {
        const char* what;
        Float3 forward, up;
    } cases[] = {
        {"zero forward", Float3::zero, y},
        {"zero up", z, Float3::zero},
        {"squared length 1e36", F3(1e18f, 0, 0), y},
        {"squared length 1e-36", F3(1e-18f, 0, 0), y},
        {"infinite forward", Float3(Zero, Zero, inf), y},
        {"infinite up", z, Float3(Zero, inf, Zero)},
        {"NaN forward", Float3(SoftFloat::NaN(), Zero, F(1)), y},
        {"NaN up", z, Float3(Zero, F(1), SoftFloat::NaN())},
        {"opposite directions", z, F3(0, 0, -3)},
    };
    for (const Case& c : cases) EXPECT_THAT(Float3X3::LookRotationSafe(c.forward, c.up), Testing::SameBits(Float3X3::identity)) << c.what;
    // Just inside the bounds the directions are used.
    EXPECT_THAT(Float3X3::LookRotationSafe(F3(1e17f, 0, 0), y), ::testing::Not(Testing::SameBits(Float3X3::identity)));
}

// Directions of lengths 1e-3 to 1e3 at angles whose sine is at least 0.5.
struct DirectionPair {
    Float3 first, second;
};
std::vector<DirectionPair> RandomDirectionPairs(std::uint64_t seed, int count) {
    RandomBits random(seed);
    std::vector<DirectionPair> pairs;
    while (static_cast<int>(pairs.size()) < count) {
        const Float3 a = Testing::RandomFloat3(random, -1, 1), b = Testing::RandomFloat3(random, -1, 1);
        const double ax = Exact(a.x), ay = Exact(a.y), az = Exact(a.z), bx = Exact(b.x), by = Exact(b.y), bz = Exact(b.z);
        const double la = std::sqrt(ax * ax + ay * ay + az * az), lb = std::sqrt(bx * bx + by * by + bz * bz);
        const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
        // The length of the cross product is la * lb times the sine of the angle, so this drops
        // angles below 30 or above 150 degrees, where up hardly fixes a plane. Vectors shorter
        // than 0.1 go too, since the scaling below divides by their length.
        if (la < 0.1 || lb < 0.1 || std::sqrt(cx * cx + cy * cy + cz * cz) < 0.5 * la * lb) continue;
        // The exponent is uniform in [-3, 3], so the lengths spread evenly over six decades;
        // dividing by la removes the drawn length first.
        const double scaleA = std::pow(10.0, Exact(Testing::RandomSoftFloat(random, -3, 3))) / la;
        const double scaleB = std::pow(10.0, Exact(Testing::RandomSoftFloat(random, -3, 3))) / lb;
        pairs.push_back({Float3(Testing::FromDouble(ax * scaleA), Testing::FromDouble(ay * scaleA), Testing::FromDouble(az * scaleA)),
                         Float3(Testing::FromDouble(bx * scaleB), Testing::FromDouble(by * scaleB), Testing::FromDouble(bz * scaleB))});
    }
    return pairs;
}

// How far column `column` of m is from the direction of v.
double DirectionError(const RealMatrix& m, int column, Float3 v) {
    const double x = Exact(v.x), y = Exact(v.y), z = Exact(v.z);
    // v is brought to unit length in double, so its own length, which can be near 1e3, does not
    // count as an error.
    const double length = std::sqrt(x * x + y * y + z * z);
    return std::fmax(std::fabs(m.e[0][column] - x / length),
                     std::fmax(std::fabs(m.e[1][column] - y / length), std::fabs(m.e[2][column] - z / length)));
}

TEST(LookRotationSafe, GivesAnOrthonormalFrameAlongForward) {
    for (const DirectionPair& pair : RandomDirectionPairs(0x100C, 3000)) {
        const RealMatrix m = ToReal(Float3X3::LookRotationSafe(pair.first, pair.second));
        EXPECT_LE(OrthonormalityError(m), std::ldexp(1.0, -18));
        // Only c2 has a given direction to compare with. up need not be perpendicular to forward,
        // so c0 and c1 are held by the orthonormality check.
        EXPECT_LE(DirectionError(m, 2, pair.first), std::ldexp(1.0, -18));
    }
}

TEST(LookRotation, GivesAnOrthonormalFrameForAUnitForward) {
    for (const DirectionPair& pair : RandomDirectionPairs(0x200C, 3000)) {
        // LookRotation keeps the length of forward, so one of length 1000 would give columns of
        // that length and fail the bound. up stays unnormalised, because its length drops out when
        // the cross product is normalised.
        const Float3 forward = Math::Normalize(pair.first);
        const Float3X3 m = Float3X3::LookRotation(forward, pair.second);
        EXPECT_LE(OrthonormalityError(ToReal(m)), std::ldexp(1.0, -18));
        EXPECT_THAT(m.c2, Testing::SameBits(forward));
    }
}

// ---- Float4X4 rotations: the Float3X3 block beside row 3 (0, 0, 0, 1).

Float4X4 BlockAndRowThree(const Float3X3& block) { return Float4X4(block, Float3::zero); }

TEST(Float4X4Rotations, HoldTheFloat3X3BuilderOfTheSameName) {
    const Float3 axis = F3(0.6f, 0.8f, 0.0f);
    for (const SoftFloat angle : SampleAngles()) {
        // For a nonzero finite angle the three lanes differ, so a mixed-up axis or order changes
        // the bits: 0.5 gives (0.5, 0.25, -0.75).
        const Float3 xyz(angle, angle * F(0.5f), angle * F(-1.5f));
        EXPECT_THAT(Float4X4::RotateX(angle), Testing::SameBits(BlockAndRowThree(Float3X3::RotateX(angle))));
        EXPECT_THAT(Float4X4::RotateY(angle), Testing::SameBits(BlockAndRowThree(Float3X3::RotateY(angle))));
        EXPECT_THAT(Float4X4::RotateZ(angle), Testing::SameBits(BlockAndRowThree(Float3X3::RotateZ(angle))));
        EXPECT_THAT(Float4X4::EulerXYZ(xyz), Testing::SameBits(BlockAndRowThree(Float3X3::EulerXYZ(xyz))));
        EXPECT_THAT(Float4X4::EulerXZY(xyz.x, xyz.y, xyz.z), Testing::SameBits(BlockAndRowThree(Float3X3::EulerXZY(xyz))));
        EXPECT_THAT(Float4X4::EulerYXZ(xyz), Testing::SameBits(BlockAndRowThree(Float3X3::EulerYXZ(xyz))));
        EXPECT_THAT(Float4X4::EulerYZX(xyz.x, xyz.y, xyz.z), Testing::SameBits(BlockAndRowThree(Float3X3::EulerYZX(xyz))));
        EXPECT_THAT(Float4X4::EulerZXY(xyz), Testing::SameBits(BlockAndRowThree(Float3X3::EulerZXY(xyz))));
        EXPECT_THAT(Float4X4::EulerZYX(xyz.x, xyz.y, xyz.z), Testing::SameBits(BlockAndRowThree(Float3X3::EulerZYX(xyz))));
        EXPECT_THAT(Float4X4::Euler(xyz), Testing::SameBits(BlockAndRowThree(Float3X3::EulerZXY(xyz))));
        EXPECT_THAT(Float4X4::Euler(xyz.x, xyz.y, xyz.z, Math::RotationOrder::YZX), Testing::SameBits(BlockAndRowThree(Float3X3::EulerYZX(xyz))));
        // These order values must give the identity for the NaN angle too, so nothing of xyz may
        // reach the result.
        for (const int order : {6, 7, 255})
            EXPECT_THAT(Float4X4::Euler(xyz, static_cast<Math::RotationOrder>(order)), Testing::SameBits(Float4X4::identity));
        // AxisAngle computes its w row, so a NaN angle leaves NaN there, while BlockAndRowThree
        // puts zeros; the next test covers that case.
        if (angle.IsFinite()) {
            EXPECT_THAT(Float4X4::AxisAngle(axis, angle), Testing::SameBits(BlockAndRowThree(Float3X3::AxisAngle(axis, angle))));
        }
    }
}

TEST(Float4X4Rotations, AxisAngleComputesItsWRow) {
    const SoftFloat angle = F(1.0f);
    const Float4X4 infinite = Float4X4::AxisAngle(Float3(SoftFloat::PositiveInfinity(), Zero, Zero), angle);
    // The infinite x component reaches the w lane of c0 but not those of c1 and c2, whose own axis
    // components are zero.
    EXPECT_TRUE(infinite.c0.w.IsNaN());
    EXPECT_EQ(infinite.c1.w.RawValue(), PlusZero);
    EXPECT_EQ(infinite.c2.w.RawValue(), PlusZero);
    EXPECT_THAT(infinite.c3, Testing::HasBits<Float4>({PlusZero, PlusZero, PlusZero, One}));
    const Float4X4 nanAngle = Float4X4::AxisAngle(F3(0, 1, 0), SoftFloat::NaN());
    for (const Float4& column : {nanAngle.c0, nanAngle.c1, nanAngle.c2}) EXPECT_TRUE(column.w.IsNaN());
    // A negative cosine makes 0 * c a -0: the w row is still +0.
    const Float4X4 negativeCosine = Float4X4::AxisAngle(F3(0, -1, 0), F(3.0f));
    for (const Float4& column : {negativeCosine.c0, negativeCosine.c1, negativeCosine.c2}) EXPECT_EQ(column.w.RawValue(), PlusZero);
}

TEST(Float4X4Rotations, ConstructorsPlaceTheRotationBesideTheTranslation) {
    // Payloads and a -0 in the operands show that the constructor copies bits; adding +0 to the
    // -0, for one, would change its sign.
    const Float3 t(R(0x7FC00002u), R(MinusZero), F(-2.5f));
    const Float3X3 block(Float3(R(MinusZero), F(1), R(0x7FC00003u)), F3(2, 3, 4), F3(5, 6, -7));
    EXPECT_THAT(Float4X4(block, t), Testing::SameBits(Float4X4(Float4(block.c0, Zero), Float4(block.c1, Zero), Float4(block.c2, Zero), Float4(t, R(One)))));
    EXPECT_THAT(Math::Float4X4(block, t), Testing::SameBits(Float4X4(block, t)));

    const Float3 t2 = F3(3, -4, 5);
    // The identity quaternion gives exactly the identity block, as the fixtures above require, so
    // the expected matrix differs from the identity in c3 alone.
    Float4X4 translated = Float4X4::identity;
    translated.c3 = Float4(t2, R(One));
    EXPECT_THAT(Float4X4(Q(0, 0, 0, 1), t2), Testing::SameBits(translated));

    const Quaternion q = Q(0.1f, -0.7f, 0.5f, 0.3f);
    // q is not of unit length (its squared length is 0.84); the constructor must still hold
    // whatever block Float3X3(q) gives.
    EXPECT_THAT(Float4X4(q, t), Testing::SameBits(Float4X4(Float3X3(q), t)));
    EXPECT_THAT(Math::Float4X4(q, t), Testing::SameBits(Float4X4(q, t)));
    RigidTransform rigid;
    rigid._rot = q;
    rigid._pos = t;
    EXPECT_THAT(Float4X4(rigid), Testing::SameBits(Float4X4(q, t)));
    EXPECT_THAT(Math::Float4X4(rigid), Testing::SameBits(Float4X4(q, t)));
}

}  // namespace
}  // namespace Vestrel::Mathematics
