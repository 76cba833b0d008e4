// The Float4X4 translation, translation-rotation-scale, look-at and
// projection builders, and Math::Rotate and Math::Transform.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "mathematics/functions/geometry.h"
#include "mathematics/matrices/matrices.h"
#include "mathematics/softfloat/soft_float_math.h"
#include "mathematics/transforms/quaternion.h"
#include "tests/mathematics/functions/soft_float_cases.h"
#include "tests/mathematics/matrices/matrix_oracles.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Exact;
using Testing::RandomBits;

// Checks the Float4X4 builders and the two functions that apply a matrix to a Float3. Most
// expectations are bit patterns, either literal or rebuilt from smaller pieces such as Float3X3(q)
// and LookRotation; LookAt's geometry is also checked in double within a tolerance. The projection
// tests send view-space points through Project, which adds the clip w that Math::Transform leaves
// out, so the perspective divide can be done in the test. The last test chains LookAt,
// FastInverse, Transform and a projection to fix how their directions relate.
SoftFloat R(std::uint32_t raw) { return SoftFloat::FromRaw(raw); }
SoftFloat F(float value) { return Testing::FromFloat(value); }
Float3 F3(float x, float y, float z) { return Float3(F(x), F(y), F(z)); }

// Results are compared by raw bits, so the sign of the NaN counts: 0x7FC00000 would not match this
// one.
constexpr std::uint32_t PlusInfinity = 0x7F800000u, MinusInfinity = 0xFF800000u, NaN = 0xFFC00000u;

TEST(Float4X4Transforms, TranslateAndTRSPlaceTheirArguments) {
    // A -0 and a NaN with a payload show that the translation is copied: arithmetic on it could
    // change the zero's sign or the payload.
    const Float3 t(R(0x80000000u), F(2), R(0x7FC00005u));
    Float4X4 translated = Float4X4::identity;
    translated.c3 = Float4(t, SoftFloat::One());
    EXPECT_THAT(Float4X4::Translate(t), Testing::SameBits(translated));

    const Quaternion q(F(0.1f), F(-0.7f), F(0.5f), F(0.3f));
    // A product with 1 keeps the element's bits, so unit scale must equal the plain rotation and
    // translation. The quaternion is not of unit length (its squares sum to 0.84), but both sides
    // build from the same one.
    EXPECT_THAT(Float4X4::TRS(t, q, F3(1, 1, 1)), Testing::SameBits(Float4X4(q, t)));
    // The rotation element is the left factor of each product.
    const Float3 scale = F3(-2.5f, 0.0f, 3.0f);
    // Each scale component multiplies a whole column: scale.x goes to c0, scale.y to c1 and
    // scale.z to c2. The translation is left unscaled.
    const Float3X3 r(q);
    EXPECT_THAT(Float4X4::TRS(t, q, scale), Testing::SameBits(Float4X4(Float3X3(r.c0 * scale.x, r.c1 * scale.y, r.c2 * scale.z), t)));
    // A zero scale gives a column of zeros, each signed as its product.
    const Float4X4 flat = Float4X4::TRS(t, q, scale);
    // The w lane is a plain +0, not a product, so it keeps its sign whatever the rotation holds.
    EXPECT_THAT(flat.c1, Testing::SameBits(Float4(r.c1.x * F(0), r.c1.y * F(0), r.c1.z * F(0), F(0))));
}

TEST(Float4X4Transforms, RotateAndTransformSumLeftToRightAndIgnoreTheWRow) {
    // (1 + 2^-24) + 2^-24 truncates to 1 twice; the other grouping would not.
    const SoftFloat tiny = F(0x1p-24f);
    // The w row is 5, 6, 7, 8 on purpose, so that a use of it would show in the results.
    Float4X4 a(Float4(F(1), F(2), F(0), F(5)), Float4(F(1), F(-3), F(1), F(6)), Float4(F(1), F(4), F(2), F(7)),
               Float4(F(10), F(20), F(30), F(8)));
    // Row x of the matrix is 1, 1, 1, so Rotate sums 1 + tiny + tiny. Adding the two tiny terms
    // first would make 2^-23 and give 0x3F800001.
    const Float3 b(F(1), tiny, tiny);
    const Float3 rotated = Math::Rotate(a, b);
    // The translation must be added last, after the three products are summed; the expected values
    // below are written as the rotated lane plus the translation.
    const Float3 moved = Math::Transform(a, b);
    Testing::ExpectBits({
        {"Rotate x", rotated.x, 0x3F800000u},
        {"Rotate y", rotated.y, ((F(2) + (F(-3) * tiny)) + (F(4) * tiny)).RawValue()},
        {"Transform x", moved.x, (rotated.x + F(10)).RawValue()},
        {"Transform z", moved.z, (rotated.z + F(30)).RawValue()},
    });
    // With the w row 5, 6, 7, 8 this point's clip w would be 5 + 12 + 21 + 8 = 46. A divide by it
    // would separate this result from the one taken after the row is reset to 0, 0, 0, 1.
    const Float3 kept = Math::Transform(a, F3(1, 2, 3));
    a.c0.w = F(0), a.c1.w = F(0), a.c2.w = F(0), a.c3.w = F(1);
    EXPECT_THAT(Math::Transform(a, F3(1, 2, 3)), Testing::SameBits(kept));
    EXPECT_THAT(Math::Transform(a, F3(1, 2, 3)), Testing::SameBits(F3(1 + 2 + 3 + 10, 2 - 6 + 12 + 20, 0 + 2 + 6 + 30)));
    // A new translation and a w of 0 must leave Rotate at (6, 8, 8), since it does not use the
    // last column.
    a.c3 = Float4(F(-9), F(99), F(999), F(0));
    EXPECT_THAT(Math::Rotate(a, F3(1, 2, 3)), Testing::SameBits(F3(1 + 2 + 3, 2 - 6 + 12, 0 + 2 + 6)));
}

TEST(LookAt, IsTheFrameTowardTheTargetAtTheEye) {
    RandomBits random(0x100A7);
    for (int t = 0; t < 2000; ++t) {
        const Float3 eye = Testing::RandomFloat3(random, -10, 10);
        const Float3 target = Testing::RandomFloat3(random, -10, 10);
        const Float3 up = Testing::RandomFloat3(random, -1, 1);
        const Float3 d = target - eye;
        const double dx = Exact(d.x), dy = Exact(d.y), dz = Exact(d.z), length = std::hypot(dx, dy, dz);
        const double ux = Exact(up.x), uy = Exact(up.y), uz = Exact(up.z), upLength = std::hypot(ux, uy, uz);
        // The length of the cross product of up and d over the product of their lengths is the
        // sine of the angle between them.
        const double sine = std::hypot(uy * dz - uz * dy, uz * dx - ux * dz, ux * dy - uy * dx) / (length * upLength);
        // Skips pairs that are too short or within 30 degrees of parallel, where the frame is
        // poorly determined and rounding could exceed the bound. The length tests also catch zero
        // vectors, for which the sine is 0/0 and the last comparison is false.
        if (length < 1e-3 || upLength < 1e-3 || sine < 0.5) continue;
        const Float4X4 m = Float4X4::LookAt(eye, target, up);
        const Testing::RealMatrix block = Testing::ToReal(Float3X3(m));
        EXPECT_LE(Testing::OrthonormalityError(block), std::ldexp(1.0, -18));
        // The elements are indexed by row, then column, so e[0][2], e[1][2] and e[2][2] together
        // are the third column, the frame's +z axis. It must be the unit vector from eye to
        // target.
        EXPECT_NEAR(block.e[0][2], dx / length, std::ldexp(1.0, -18));
        EXPECT_NEAR(block.e[1][2], dy / length, std::ldexp(1.0, -18));
        EXPECT_NEAR(block.e[2][2], dz / length, std::ldexp(1.0, -18));
        EXPECT_THAT(m.c3, Testing::SameBits(Float4(eye, SoftFloat::One())));
        // Fixes the recipe to the bit: the direction is normalized before LookRotation, while up
        // is passed as it came.
        EXPECT_THAT(m, Testing::SameBits(Float4X4(Float3X3::LookRotation(Math::Normalize(d), up), eye)));
    }
}

TEST(LookAt, DegenerateDirectionsGiveNaNColumns) {
    const Float3 eye = F3(1, 2, 3);
    // With the target at the eye the direction is zero and cannot be normalized, so all three axes
    // are NaN. The w row and the eye column are not computed from it and stay intact.
    EXPECT_THAT(Float4X4::LookAt(eye, eye, F3(0, 1, 0)), Testing::HasElementBits<Float4X4>({0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0x00000000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0x00000000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0x00000000u, 0x3F800000u, 0x40000000u, 0x40400000u, 0x3F800000u}));
    // The direction is (0, 4, 0), parallel to up. It normalizes to (0, 1, 0) and survives in the
    // third column, but its cross product with up is zero, which makes the other two axes NaN.
    const Float4X4 parallel = Float4X4::LookAt(eye, F3(1, 6, 3), F3(0, 2, 0));
    EXPECT_THAT(parallel, Testing::HasElementBits<Float4X4>({0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0x00000000u, 0xFFC00000u, 0xFFC00000u, 0xFFC00000u, 0x00000000u, 0x00000000u, 0x3F800000u, 0x00000000u, 0x00000000u, 0x3F800000u, 0x40000000u, 0x40400000u, 0x3F800000u}));
}

// A point of view space through a projection: clip x, y, z and clip w from
// the w row, which Math::Transform leaves out.
struct Clip {
    Float3 xyz;
    SoftFloat w;
};
Clip Project(const Float4X4& p, Float3 v) {
    // The point counts as having w = 1, so c3.w is added without a product.
    return {Math::Transform(p, v), (((p.c0.w * v.x) + (p.c1.w * v.y)) + (p.c2.w * v.z)) + p.c3.w};
}

TEST(Projections, MapTheNearAndFarPlanesToMinusOneAndOne) {
    const SoftFloat near = F(1), far = F(3);
    // A width and height of 2 describe the same box as the bounds -1 to 1, so both builders must
    // give the same results in the loop.
    const Float4X4 orthographic[] = {Float4X4::Ortho(F(2), F(2), near, far),
                                     Float4X4::OrthoOffCenter(F(-1), F(1), F(-1), F(1), near, far)};
    for (const Float4X4& p : orthographic) {
        // View space looks down -z, so the near plane 1 is at z = -1. Depth is -z - 2 for these
        // planes: -1 gives -1, -2 gives 0 and -3 gives 1.
        EXPECT_EQ(Project(p, F3(0, 0, -1)).xyz.z.RawValue(), 0xBF800000u);
        EXPECT_EQ(Project(p, F3(0, 0, -3)).xyz.z.RawValue(), 0x3F800000u);
        EXPECT_THAT(Project(p, F3(1, -1, -2)).xyz, Testing::SameBits(F3(1, -1, 0)));
        EXPECT_EQ(Project(p, F3(1, -1, -2)).w.RawValue(), 0x3F800000u);
    }
    const Float4X4 perspective[] = {Float4X4::PerspectiveFov(F(1.2f), F(1.5f), near, far),
                                    Float4X4::PerspectiveOffCenter(F(-1), F(1), F(-1), F(1), near, far)};
    for (const Float4X4& p : perspective) {
        for (const float z : {-1.0f, -3.0f}) {
            const Clip clip = Project(p, F3(0, 0, z));
            // The perspective w is the distance -z. With near 1 and far 3 the clip z is -2 * z -
            // 3, so z = -3 gives 3, and 3 / 3 is 1 after the divide.
            EXPECT_EQ(clip.w.RawValue(), F(-z).RawValue());
            EXPECT_EQ((clip.xyz.z / clip.w).RawValue(), F(z == -1.0f ? -1.0f : 1.0f).RawValue());
        }
    }
    // The off-centre frustum with left -1, right 1 at near 1 maps x = near to 1.
    const Clip edge = Project(perspective[1], F3(1, 1, -1));
    EXPECT_EQ((edge.xyz.x / edge.w).RawValue(), 0x3F800000u);
}

TEST(Projections, BuilderFixtures) {
    // The scales are 2/4 = 0.5 and 2/8 = 0.25. Depth has the scale -2/(3 - 1) = -1 and the offset
    // -(3 + 1)/(3 - 1) = -2.
    const Float4X4 ortho = Float4X4::Ortho(F(4), F(8), F(1), F(3));
    EXPECT_THAT(ortho, Testing::HasElementBits<Float4X4>({0x3F000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x3E800000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0xBF800000u, 0x00000000u, 0x00000000u, 0x00000000u, 0xC0000000u, 0x3F800000u}));
    const SoftFloat halfAngle = F(1.2f) * F(0.5f);
    // The cotangent is a reciprocal of the tangent and is then divided by the aspect ratio for x
    // only, so the angle is the vertical one. The same steps in the same order are needed for
    // equal bits.
    const SoftFloat cot = SoftFloat::One() / SoftFloatMath::Tan(halfAngle);
    const Float4X4 fov = Float4X4::PerspectiveFov(F(1.2f), F(1.5f), F(1), F(3));
    EXPECT_THAT(fov, Testing::SameBits(Float4X4(Float4(cot / F(1.5f), F(0), F(0), F(0)), Float4(F(0), cot, F(0), F(0)),
                                           Float4(F(0), F(0), F(-2), F(-1)), Float4(F(0), F(0), F(-3), F(0)))));
    // The frustum is lopsided in x, so c2.x is (3 + -1)/(3 - -1) = 0.5, while the symmetric y
    // range gives 0.
    const Float4X4 offCenter = Float4X4::PerspectiveOffCenter(F(-1), F(3), F(-2), F(2), F(1), F(3));
    EXPECT_THAT(offCenter, Testing::HasElementBits<Float4X4>({0x3F000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x00000000u, 0x3F000000u, 0x00000000u, 0x00000000u, 0x3F000000u, 0x00000000u, 0xC0000000u, 0xBF800000u, 0x00000000u, 0x00000000u, 0xC0400000u, 0x00000000u}));
}

TEST(Projections, DegenerateExtentsGiveInfinitiesAndNaN) {
    const SoftFloat zero = F(0), minusZero = R(0x80000000u);
    // A zero extent is not rejected: its reciprocal is an infinity with the zero's sign, which
    // then meets the other factors. In Ortho with both planes at 2 the sum 4 keeps the infinity
    // negative, planes at -2 turn it positive, and planes at 0 make 0 times infinity, a NaN. The
    // perspective builders give +infinity for equal planes at 2, so the sign convention of their
    // plane difference cannot be swapped unnoticed.
    Testing::ExpectBits({
        {"Ortho width +0", Float4X4::Ortho(zero, F(1), F(1), F(3)).c0.x, PlusInfinity},
        {"Ortho width -0", Float4X4::Ortho(minusZero, F(1), F(1), F(3)).c0.x, MinusInfinity},
        {"Ortho height +0", Float4X4::Ortho(F(1), zero, F(1), F(3)).c1.y, PlusInfinity},
        {"Ortho near = far c2.z", Float4X4::Ortho(F(1), F(1), F(2), F(2)).c2.z, MinusInfinity},
        {"Ortho near = far > 0 c3.z", Float4X4::Ortho(F(1), F(1), F(2), F(2)).c3.z, MinusInfinity},
        {"Ortho near = far < 0 c3.z", Float4X4::Ortho(F(1), F(1), F(-2), F(-2)).c3.z, PlusInfinity},
        {"Ortho near = far = 0 c3.z", Float4X4::Ortho(F(1), F(1), zero, zero).c3.z, NaN},
        // The constant -2 times a NaN rz keeps the NaN's sign; flipping 2 * rz would not.
        {"Ortho far NaN c2.z", Float4X4::Ortho(F(1), F(1), F(1), SoftFloat::NaN()).c2.z, NaN},
        {"OrthoOffCenter near = far c3.z", Float4X4::OrthoOffCenter(F(-1), F(1), F(-1), F(1), F(2), F(2)).c3.z, MinusInfinity},
        {"PerspectiveFov near = far c2.z", Float4X4::PerspectiveFov(F(1), F(1), F(2), F(2)).c2.z, PlusInfinity},
        {"PerspectiveFov near = far c3.z", Float4X4::PerspectiveFov(F(1), F(1), F(2), F(2)).c3.z, PlusInfinity},
        {"PerspectiveFov planes 0 c2.z", Float4X4::PerspectiveFov(F(1), F(1), zero, zero).c2.z, NaN},
        {"PerspectiveOffCenter planes 0 c3.z",
         Float4X4::PerspectiveOffCenter(F(-1), F(1), F(-1), F(1), zero, zero).c3.z, NaN},
    });
}

// LookAt's frame has +z toward the target; the projections look down -z, so
// the target, seen from the frame's own coordinates, lies behind them.
TEST(Projections, LookAtAndThePerspectiveFaceOppositeWays) {
    const Float3 eye = F3(1, 2, 3), target = F3(4, -2, 3);
    // LookAt maps frame coordinates to world coordinates, with the eye as its translation, so it
    // must be inverted to bring a world point into the frame. The matrix is rigid, which is what
    // FastInverse needs.
    const Float4X4 toFrame = Math::FastInverse(Float4X4::LookAt(eye, target, F3(0, 0, 1)));
    const Float3 seen = Math::Transform(toFrame, target);
    EXPECT_NEAR(Exact(seen.x), 0.0, 1e-5);
    EXPECT_NEAR(Exact(seen.y), 0.0, 1e-5);
    // The target minus the eye is (3, -4, 0), of length 5, so the target lies 5 along the frame's
    // +z.
    EXPECT_NEAR(Exact(seen.z), 5.0, 1e-5);
    // Clip w is -z, here about -5; a negative w means the point is behind the projection.
    const Clip clip = Project(Float4X4::PerspectiveFov(F(1.2f), F(1), F(1), F(10)), seen);
    EXPECT_LT(Exact(clip.w), 0.0);
}

}  // namespace
}  // namespace Vestrel::Mathematics
