// The engine's float math against double-precision rotation matrices and the
// conventions the game relies on.
#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Vestrel::Engine {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Row-by-column product, summed into a matrix that the empty braces set to zero. On column vectors
// the result applies b first and then a, which is what the nested products in the Euler test rely
// on.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[r][c] += a[r][k] * b[k][c];
    return m;
}

// Right-handed-formula rotation matrices about the axes, angle in degrees.
Matrix RotationX(double degrees) {
    double a = degrees * std::numbers::pi / 180.0;
    return {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}};
}
// At 90 degrees this takes +z to +x, since the third column becomes (1, 0, 0). That agrees with
// the look rotation towards +x, which reads back as 90 about y.
Matrix RotationY(double degrees) {
    double a = degrees * std::numbers::pi / 180.0;
    return {{{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)}}};
}
Matrix RotationZ(double degrees) {
    double a = degrees * std::numbers::pi / 180.0;
    return {{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}};
}

void ExpectNear(Vector3 actual, double x, double y, double z, double tolerance = 1e-4) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.z, z, tolerance);
}

// Multiplies each matrix row by v in double precision, so nearly all of the difference measured
// against q * v comes from the float quaternion code.
void ExpectApply(const Matrix& m, Quaternion q, Vector3 v) {
    Vector3 rotated = q * v;
    ExpectNear(rotated, m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
               m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z);
}

// A quaternion and its negation describe the same turn, so the sign of the dot product is dropped.
// Turns of 10 and 370 degrees about y have half angles of 5 and 185 degrees, which gives a dot
// product of -1 for one and the same rotation.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0, 1e-5) << "rotations differ";
}

TEST(Vector3Test, NormalisedIsZeroAtOrBelowTheThreshold) {
    EXPECT_EQ(Vector3(1e-5f, 0, 0).Normalized().x, 0.0f);
    EXPECT_EQ(Vector3(0, 0, 0).Normalized().x, 0.0f);
    // Just past the threshold even a tiny vector comes back at full unit length; nothing fades in
    // between.
    EXPECT_FLOAT_EQ(Vector3(2e-5f, 0, 0).Normalized().x, 1.0f);
    ExpectNear(Vector3(3, 0, 4).Normalized(), 0.6, 0.0, 0.8, 1e-6);
}

TEST(Vector3Test, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000009f));  // difference^2 below 1e-10
    // The squared difference is about 4e-10, above the 1e-10 limit.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.00002f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.00002f));
}

TEST(Vector3Test, CrossFollowsTheAxisConvention) {
    ExpectNear(Vector3::Cross(Vector3::Up(), Vector3::Forward()), 1, 0, 0);  // up x forward = right
    ExpectNear(Vector3::Cross(Vector3::Forward(), Vector3::Right()), 0, 1, 0);
    // The difference is (3, 4, 0), hence 5; the dot product below is 4 + 10 + 18 = 32.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
}

struct EulerCase {
    float x, y, z;
};

class EulerTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, AppliesZThenXThenY) {
    EulerCase c = GetParam();
    // Read from right to left: the z turn acts on the vector first, then x, then y.
    Matrix reference = Multiply(RotationY(c.y), Multiply(RotationX(c.x), RotationZ(c.z)));
    Quaternion q = Quaternion::Euler(c.x, c.y, c.z);
    // The three axes alone would fix a linear map; the fourth vector, which mixes signs and is not
    // of unit length, also checks that the quaternion product keeps lengths.
    for (Vector3 v : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(0.3f, -2, 5)}) {
        ExpectApply(reference, q, v);
    }
}

// Compares rotations and not angles, because the angles read back may differ from those put in: an
// x of -30 returns as 330, and 370 has to return below 360.
TEST_P(EulerTest, EulerAnglesReadBackTheSameRotationInRange) {
    EulerCase c = GetParam();
    Quaternion q = Quaternion::Euler(c.x, c.y, c.z);
    Vector3 e = q.EulerAngles();
    for (float angle : {e.x, e.y, e.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    ExpectSameRotation(Quaternion::Euler(e), q);
}

// An x of 90 or 270 is a pole, where the y and z turns share one axis and only their combination
// can be recovered; 89.9 comes close to it. The -0.0001 case sits just below the wrap at zero, and
// the last case has inputs on both sides of the range.
INSTANTIATE_TEST_SUITE_P(Angles, EulerTest,
                         testing::Values(EulerCase{0, 0, 0}, EulerCase{0, 90, 0}, EulerCase{90, 0, 0},
                                         EulerCase{0, 0, 90}, EulerCase{30, 45, 60}, EulerCase{-30, 200, 10},
                                         EulerCase{89.9f, 10, 0}, EulerCase{270, 0, 0}, EulerCase{10, -0.0001f, 0},
                                         EulerCase{45, 370, -45}));

TEST(QuaternionTest, EulerOfSimpleTurnsReadsBackExactly) {
    ExpectNear(Quaternion::Euler(0, 90, 0).EulerAngles(), 0, 90, 0, 1e-3);
    ExpectNear(Quaternion::Euler(0, -90, 0).EulerAngles(), 0, 270, 0, 1e-3);
    ExpectNear(Quaternion::Euler(-30, 0, 0).EulerAngles(), 330, 0, 0, 1e-3);
    // The tolerance is 0: the identity must read back as exact zeros, with no rounding residue.
    ExpectNear(Quaternion::Identity().EulerAngles(), 0, 0, 0, 0);
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirst) {
    Quaternion a = Quaternion::Euler(0, 90, 0);
    Quaternion b = Quaternion::Euler(90, 0, 0);
    Vector3 v{0.2f, 0.5f, 1.0f};
    Vector3 composed = (a * b) * v;
    Vector3 stepwise = a * (b * v);
    ExpectNear(composed, stepwise.x, stepwise.y, stepwise.z, 1e-5);
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheDirection) {
    for (Vector3 direction : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 2, 3), Vector3(-4, 0.5f, 0.1f)}) {
        Quaternion q = Quaternion::LookRotation(direction);
        Vector3 n = direction.Normalized();
        ExpectNear(q * Vector3::Forward(), n.x, n.y, n.z);
        // The right axis stays horizontal when up is world up.
        EXPECT_NEAR((q * Vector3::Right()).y, 0.0, 1e-5);
        EXPECT_GT((q * Vector3::Up()).y, 0.0f);
    }
    ExpectNear(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), 0, 90, 0, 1e-3);
}

// With forward parallel to up, their cross product is zero and gives no right axis, so another one
// has to be chosen. A zero direction has nothing to point at and yields the identity.
TEST(QuaternionTest, LookRotationFallsBackWhenForwardIsAlongUp) {
    Quaternion up = Quaternion::LookRotation({0, 1, 0});
    ExpectNear(up * Vector3::Forward(), 0, 1, 0);
    Quaternion down = Quaternion::LookRotation({0, -3, 0});
    ExpectNear(down * Vector3::Forward(), 0, -1, 0);
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::Identity());
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoTheOther) {
    struct Case {
        Vector3 from, to;
    };
    // Covers a plain quarter turn, inputs that are not unit length, equal directions, and opposite
    // ones. For opposite directions the cross product vanishes, so it cannot supply the axis of
    // the half turn.
    for (Case c : {Case{{0, 0, 1}, {1, 0, 0}}, Case{{1, 2, 3}, {-3, 1, 0.5f}}, Case{{0, 0, 1}, {0, 0, 1}},
                   Case{{0, 0, 1}, {0, 0, -1}}, Case{{0, 1, 0}, {0, -1, 0}}, Case{{2, 0, 0}, {-1, 0, 0}}}) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        Vector3 n = c.to.Normalized();
        ExpectNear(q * c.from.Normalized(), n.x, n.y, n.z);
    }
    // Opposite horizontal directions turn about world up: up stays up.
    Quaternion half = Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1});
    ExpectNear(half * Vector3::Up(), 0, 1, 0);
}

TEST(QuaternionTest, SlerpTakesTheShorterArcAndClampsT) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 350, 0);
    Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    // The short way from 10 to 350 degrees is 20 degrees through 0; the long way would put the
    // midpoint at 180. The half angles are 5 and 175, so the dot product is cos 170, which is
    // negative: this call has to flip a sign, while the one with negatedB does not.
    ExpectNear(Quaternion::Slerp(a, b, 0.5f).EulerAngles(), 0, 0, 0, 1e-3);
    ExpectNear(Quaternion::Slerp(a, negatedB, 0.5f).EulerAngles(), 0, 0, 0, 1e-3);
    // A t of 2 is held at 1 and a t of -1 at 0, so neither call turns past an end.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
    Quaternion quarter = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 120, 0), 0.25f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), quarter), 30.0, 1e-3);
}

TEST(QuaternionTest, AngleAndRotateTowards) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 90, 0)), 90.0, 1e-3);
    // Must be exactly zero: rounding in the dot product may not surface as a tiny angle between
    // equal rotations.
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 30, 0)), 0.0f);
    Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 10);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), step), 10.0, 1e-3);
}

TEST(MathfTest, WrapDegreesStaysBelow360) {
    // Floats near 360 are about 3e-5 apart, so -1e-6 + 360 rounds to 360 itself. The result has to
    // be 0 there to stay below 360.
    EXPECT_EQ(Mathf::WrapDegrees(-1e-6f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::WrapDegrees(-90), 270.0f);
    EXPECT_FLOAT_EQ(Mathf::WrapDegrees(720), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::WrapDegrees(365), 5.0f);
}

TEST(ColorTest, LerpBlendsChannels) {
    Color c = Color::Lerp(Color(0, 0, 0, 0), Color(1, 0.5f, 0.25f, 1), 0.5f);
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0.125f, 0.5f));
}

}  // namespace
}  // namespace Vestrel::Engine
