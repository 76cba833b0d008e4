// RigidTransform: the constructors and builders beside the Quaternion ones,
// equality, hashes and text, and the Math section: inverse, composition and
// application to points, directions and four-component vectors.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/format_provider.h"
#include "core/object.h"
#include "tests/mathematics/transforms/quaternion_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Math::RotationOrder;
using Testing::Exact;
using Testing::Raw;
using Testing::SameBits;

Float3 F3(float x, float y, float z) { return Float3(SoftFloat(x), SoftFloat(y), SoftFloat(z)); }

// Compares raw bits of the rotation and the translation, so a zero of the other sign or a
// different NaN payload fails here even where Equals would accept it. The tests below use it when
// an exact sequence of operations is promised, and Equals when only the numeric value is.
void ExpectSameBits(const RigidTransform& actual, const RigidTransform& expected, const char* what = "") {
    EXPECT_THAT(actual._rot.value, SameBits(expected._rot.value)) << what;
    EXPECT_THAT(actual._pos, SameBits(expected._pos)) << what;
}

// The rotation is a real unit quaternion converted to SoftFloat, so its length is one only up to
// rounding. Checks that compare against another route to the same point therefore need a
// tolerance.
RigidTransform RandomTransform(Testing::RandomBits& random) {
    return RigidTransform(Testing::FromReal(Testing::RandomUnitQuaternion(random)), Testing::RandomFloat3(random, -20, 20));
}

// Evaluated at compile time: it compiles only while Identity is a constant expression, so static
// initialisers elsewhere can read Identity without depending on initialisation order. 0x3F800000
// is 1.0f.
static_assert(RigidTransform::Identity._rot.value.w.RawValue() == 0x3F800000u, "constant-initialised");

TEST(RigidTransformType, IdentityAndConstructors) {
    ExpectSameBits(RigidTransform::Identity, RigidTransform(Quaternion::Identity(), Float3()));
    const Float3X3 m = Float3X3::EulerXYZ(F3(0.5f, 1, 1.5f));
    const Float3 p = F3(5, 6, 7);
    ExpectSameBits(RigidTransform(m, p), RigidTransform(Quaternion(m), p));
    // The fourth row holds 9, 9, 9 and 3 so that it can be told apart from an affine matrix. A
    // constructor that read this row, or divided the translation by its w of 3, would miss the
    // expected result.
    Float4X4 big(Float4(m.c0, SoftFloat(9.0f)), Float4(m.c1, SoftFloat(9.0f)), Float4(m.c2, SoftFloat(9.0f)), Float4(p, SoftFloat(3.0f)));
    ExpectSameBits(RigidTransform(big), RigidTransform(Quaternion(m), p));
    big = Float4X4::identity;
    // With w zero in the translation column, a division by w would give infinities. The expected
    // translation is still exactly (5, 6, 7).
    big.c3 = Float4(p, Raw(0u));
    ExpectSameBits(RigidTransform(big), RigidTransform(Quaternion::Identity(), p));
    ExpectSameBits(Math::RigidTransform(Quaternion(m), p), RigidTransform(Quaternion(m), p));
    ExpectSameBits(Math::RigidTransform(m, p), RigidTransform(m, p));
    ExpectSameBits(Math::RigidTransform(big), RigidTransform(big));
}

TEST(RigidTransformType, BuildersAreTheQuaternionBuildersWithAZeroTranslation) {
    // Three different angles of mixed sign, so that exchanging two axes or two rotation orders
    // changes the result.
    const Float3 xyz = F3(0.25f, -1.5f, 2.5f);
    const SoftFloat x = xyz.x, y = xyz.y, z = xyz.z;
    const auto rotation = [](Quaternion q) { return RigidTransform(q, Float3()); };
    ExpectSameBits(RigidTransform::AxisAngle(F3(0, 0.6f, 0.8f), x), rotation(Quaternion::AxisAngle(F3(0, 0.6f, 0.8f), x)));
    ExpectSameBits(RigidTransform::EulerXYZ(xyz), rotation(Quaternion::EulerXYZ(xyz)), "XYZ");
    ExpectSameBits(RigidTransform::EulerXZY(xyz), rotation(Quaternion::EulerXZY(xyz)), "XZY");
    ExpectSameBits(RigidTransform::EulerYXZ(xyz), rotation(Quaternion::EulerYXZ(xyz)), "YXZ");
    ExpectSameBits(RigidTransform::EulerYZX(xyz), rotation(Quaternion::EulerYZX(xyz)), "YZX");
    ExpectSameBits(RigidTransform::EulerZXY(xyz), rotation(Quaternion::EulerZXY(xyz)), "ZXY");
    ExpectSameBits(RigidTransform::EulerZYX(xyz), rotation(Quaternion::EulerZYX(xyz)), "ZYX");
    ExpectSameBits(RigidTransform::EulerXYZ(x, y, z), rotation(Quaternion::EulerXYZ(x, y, z)), "XYZ angles");
    ExpectSameBits(RigidTransform::EulerXZY(x, y, z), rotation(Quaternion::EulerXZY(x, y, z)), "XZY angles");
    ExpectSameBits(RigidTransform::EulerYXZ(x, y, z), rotation(Quaternion::EulerYXZ(x, y, z)), "YXZ angles");
    ExpectSameBits(RigidTransform::EulerYZX(x, y, z), rotation(Quaternion::EulerYZX(x, y, z)), "YZX angles");
    ExpectSameBits(RigidTransform::EulerZXY(x, y, z), rotation(Quaternion::EulerZXY(x, y, z)), "ZXY angles");
    ExpectSameBits(RigidTransform::EulerZYX(x, y, z), rotation(Quaternion::EulerZYX(x, y, z)), "ZYX angles");
    // Euler without an order must mean ZXY, in both the vector form and the three-angle form.
    ExpectSameBits(RigidTransform::Euler(xyz), RigidTransform::EulerZXY(xyz), "default order");
    ExpectSameBits(RigidTransform::Euler(x, y, z), RigidTransform::EulerZXY(xyz), "default order, angles");
    ExpectSameBits(RigidTransform::Euler(xyz, RotationOrder::YZX), RigidTransform::EulerYZX(xyz), "YZX by order");
    ExpectSameBits(RigidTransform::Euler(x, y, z, RotationOrder::XZY), RigidTransform::EulerXZY(xyz), "XZY by order");
    // Values that name no order give the identity in both overloads instead of throwing.
    for (const int order : {6, 255}) {
        ExpectSameBits(RigidTransform::Euler(xyz, static_cast<RotationOrder>(order)), RigidTransform::Identity, "bad order");
        ExpectSameBits(RigidTransform::Euler(x, y, z, static_cast<RotationOrder>(order)), RigidTransform::Identity, "bad order");
    }
    ExpectSameBits(RigidTransform::RotateX(x), rotation(Quaternion::RotateX(x)));
    ExpectSameBits(RigidTransform::RotateY(x), rotation(Quaternion::RotateY(x)));
    ExpectSameBits(RigidTransform::RotateZ(x), rotation(Quaternion::RotateZ(x)));
    // Uses Equals where the builders above compare bits, so this line would not notice a zero of
    // the other sign.
    EXPECT_TRUE(RigidTransform::Translate(F3(1, 2, 3)).Equals(RigidTransform(Quaternion::Identity(), F3(1, 2, 3))));
}

TEST(RigidTransformType, EqualityHashesAndText) {
    // Equality is numeric while the hash takes the raw bits, so a translation of (-0, 0, 0) equals
    // the identity and yet hashes differently. Equal transforms therefore do not promise equal
    // hash codes.
    const RigidTransform minusZero(Quaternion::Identity(), Float3(Raw(0x80000000u), Raw(0u), Raw(0u)));
    EXPECT_TRUE(minusZero.Equals(RigidTransform::Identity));
    EXPECT_NE(minusZero.GetHashCode(), RigidTransform::Identity.GetHashCode());
    // The boxed overload has three outcomes: a box of the same type is compared by value, a
    // default-constructed Object counts as null and throws, and a box of another type throws a
    // cast exception instead of returning false.
    EXPECT_TRUE(RigidTransform::Identity.Equals(Core::Object::Box(RigidTransform::Identity)));
    EXPECT_FALSE(RigidTransform::Identity.Equals(Core::Object::Box(RigidTransform::Translate(F3(1, 0, 0)))));
    EXPECT_THROW((void)RigidTransform::Identity.Equals(Core::Object()), Core::NullReferenceException);
    EXPECT_THROW((void)RigidTransform::Identity.Equals(Core::Object::Box(Quaternion::Identity())), Core::InvalidCastException);

    // Only w is non-zero in the identity, so the formula used further down shrinks to 0x3F800000 *
    // 0x43BE0B51 + 0xB27FB9D4. Modulo 2^32 that is 0x97800000 + 0xB27FB9D4, which wraps to
    // 0x49FFB9D4.
    EXPECT_EQ(Math::Hash(RigidTransform::Identity), 0x49FFB9D4u);
    EXPECT_THAT(Math::HashWide(RigidTransform::Identity), SameBits(UInt4(0x189AD918u, 0x189AD918u, 0x189AD918u, 0x691AD918u)));
    // All seven lanes hold different non-zero bits, so each factor of the hash contributes and a
    // swapped pair of lanes would show. The NaN in w checks that its payload enters the hash
    // unchanged.
    const RigidTransform t(Quaternion(Raw(0x3F800000u), Raw(0x40000000u), Raw(0xC0400000u), Raw(0x7FC00001u)),
                           Float3(Raw(0x40800000u), Raw(0xBF000000u), Raw(0x12345678u)));
    // One factor for each lane, rotation first and then translation, plus a constant. The operands
    // are unsigned, so the products and the sum wrap modulo 2^32 by definition.
    const std::uint32_t expected = 0x3F800000u * 0xE69626FFu + 0x40000000u * 0xBD010EEBu + 0xC0400000u * 0x9CEDE1D1u +
                                   0x7FC00001u * 0x43BE0B51u + 0x40800000u * 0xF3A3452Fu + 0xBF000000u * 0x44629891u +
                                   0x12345678u * 0xB1ACA801u + 0xB27FB9D4u;
    EXPECT_EQ(Math::Hash(t), expected);
    EXPECT_EQ(t.GetHashCode(), static_cast<std::int32_t>(expected));
    const UInt4 h = Math::HashWide(t._rot);
    const UInt3 g = Math::HashWide(t._pos);
    // The translation has only three lanes, so its z hash feeds both the z and the w lane of the
    // result.
    EXPECT_THAT(Math::HashWide(t), SameBits(UInt4(h.x + 0xC5C5394Bu * g.x, h.y + 0xC5C5394Bu * g.y, h.z + 0xC5C5394Bu * g.z,
                                                  h.w + 0xC5C5394Bu * g.z)));

    // The two spaces between the rotation and the translation are part of the expected text.
    EXPECT_EQ(RigidTransform::Identity.ToString(), "RigidTransform((0f, 0f, 0f, 1f),  (0f, 0f, 0f))");
    const RigidTransform text(Quaternion(SoftFloat(0.5f), SoftFloat(-1.0f), SoftFloat(2.0f), SoftFloat(3.0f)), F3(4, 5.5f, -6));
    EXPECT_EQ(text.ToString(), "RigidTransform((0.5f, -1f, 2f, 3f),  (4f, 5.5f, -6f))");
    // The format string applies to each number separately and the f suffix stays, so -1f becomes
    // -1.0f.
    EXPECT_EQ(text.ToString("F1", Core::FormatProvider::Invariant()),
              "RigidTransform((0.5f, -1.0f, 2.0f, 3.0f),  (4.0f, 5.5f, -6.0f))");
}

TEST(RigidTransformOperations, TheInverseOfTheIdentityHasMinusZeroVectorPart) {
    const RigidTransform inverse = Math::Inverse(RigidTransform::Identity);
    // Inverting negates the vector part, which turns each +0 into -0. The result still equals the
    // identity, but its hash differs, so a hash cannot be used to recognise an identity that was
    // computed.
    EXPECT_THAT(inverse._rot.value, SameBits(Float4(Raw(0x80000000u), Raw(0x80000000u), Raw(0x80000000u), SoftFloat::One())));
    EXPECT_THAT(inverse._pos, SameBits(Float3(Raw(0u), Raw(0u), Raw(0u))));
    EXPECT_TRUE(inverse.Equals(RigidTransform::Identity));
    EXPECT_NE(Math::Hash(inverse), Math::Hash(RigidTransform::Identity));
    // Inverting a default-constructed rotation gives NaN in all four rotation lanes and does not
    // throw. The NaN then spreads to the translation, although (1, 2, 3) is finite.
    const RigidTransform zero(Quaternion(), F3(1, 2, 3));
    const RigidTransform zeroInverse = Math::Inverse(zero);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(zeroInverse._rot.value[i].IsNaN()) << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(zeroInverse._pos[i].IsNaN()) << i;
}

TEST(RigidTransformOperations, CompositionAppliesBThenA) {
    Testing::RandomBits random(41);
    for (int trial = 0; trial < 200; ++trial) {
        const RigidTransform a = RandomTransform(random), b = RandomTransform(random);
        const Float3 p = Testing::RandomFloat3(random, -20, 20);
        // The two sides round at different points, once in the combined rotation and once after
        // each step, so they agree only within 1e-4.
        Testing::ExpectNear(Testing::ToReal(Math::Transform(Math::Mul(a, b), p)),
                            Testing::ToReal(Math::Transform(a, Math::Transform(b, p))), 1e-4);
        // The inverse undoes the transform.
        Testing::ExpectNear(Testing::ToReal(Math::Transform(Math::Inverse(a), Math::Transform(a, p))), Testing::ToReal(p), 1e-4);
        // The step by step definitions, bit for bit.
        const RigidTransform ab = Math::Mul(a, b);
        EXPECT_THAT(ab._rot.value, SameBits(Math::Mul(a._rot, b._rot).value));
        // From a(b(p)) = Ra(Rb p + tb) + ta, the combined translation is Ra tb + ta. If a is a
        // quarter turn about Z with translation (0, 0, 5) and b moves by (1, 0, 0), the sum is (0,
        // 1, 0) + (0, 0, 5) = (0, 1, 5).
        EXPECT_THAT(ab._pos, SameBits(Math::Mul(a._rot, b._pos) + a._pos));
        // Rotate leaves the translation out, as suits directions, while Transform adds it after
        // the rotation.
        EXPECT_THAT(Math::Rotate(a, p), SameBits(Math::Mul(a._rot, p)));
        EXPECT_THAT(Math::Transform(a, p), SameBits(Math::Mul(a._rot, p) + a._pos));
        // Against the exact rotation of the stored quaternion.
        const Testing::RealVector rotated = Testing::RealRotate(Testing::ToReal(a._rot), Testing::ToReal(p));
        const Testing::RealVector translation = Testing::ToReal(a._pos);
        Testing::ExpectNear(Testing::ToReal(Math::Transform(a, p)),
                            {rotated[0] + translation[0], rotated[1] + translation[1], rotated[2] + translation[2]}, 1e-4);
        // Stops at the first failing trial, so one defect does not print up to 200 sets of
        // failures.
        if (HasFailure()) return;
    }
}

TEST(RigidTransformOperations, MulWithAFloat4ScalesTheTranslationByW) {
    Testing::RandomBits random(42);
    for (int trial = 0; trial < 100; ++trial) {
        const RigidTransform a = RandomTransform(random);
        const Float3 p = Testing::RandomFloat3(random, -20, 20);
        // With w equal to 1 the product of translation and w is the translation itself, so the
        // result must match Transform bit for bit.
        const Float4 moved = Math::Mul(a, Float4(p, SoftFloat::One()));
        EXPECT_THAT(moved.xyz(), SameBits(Math::Transform(a, p)));
        EXPECT_EQ(moved.w.RawValue(), 0x3F800000u);
        const Float4 turned = Math::Mul(a, Float4(p, Raw(0u)));
        // The zero product stays in the expected value because it can matter: a rotated lane of -0
        // plus +0 becomes +0. Comparing with Rotate alone could fail on the sign of a zero.
        EXPECT_THAT(turned.xyz(), SameBits(Math::Rotate(a, p) + (a._pos * Raw(0u))));
        // 0x40000000 is 2, so the translation counts twice. 0x7FC00001 is a NaN whose payload must
        // come through in w unchanged, while x, y and z must match the SoftFloat sum that contains
        // it.
        for (const std::uint32_t w : {0x40000000u, 0x7FC00001u}) {
            const Float4 r = Math::Mul(a, Float4(p, Raw(w)));
            EXPECT_EQ(r.w.RawValue(), w);
            EXPECT_THAT(r.xyz(), SameBits(Math::Rotate(a, p) + (a._pos * Raw(w))));
        }
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
