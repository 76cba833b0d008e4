// The SoftFloat type: named values, conversions, classification, equality,
// ordering, hashing, selection and the boxed-object overloads.
#include "mathematics/softfloat/soft_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/object.h"
#include "tests/mathematics/softfloat/soft_float_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Raw;
using Testing::ToBits;
using Testing::ToFloat;

// Checks SoftFloat by its bit patterns, with two kinds of oracle. Where the type follows IEEE
// rules, as in classification and the comparison operators, the processor's float gives the
// expected answer for chosen and random patterns. Where it has rules of its own, as in integer
// conversion, Equals, CompareTo, hashing and Min/Max, tables spell the answers out. The NaN
// constants below differ in sign, payload and quiet bit because some operations treat all NaNs
// alike and others look at the sign or return the operand unchanged.
constexpr std::uint32_t PositiveZero = 0x00000000u;
constexpr std::uint32_t NegativeZero = 0x80000000u;
constexpr std::uint32_t PositiveInfinity = 0x7F800000u;
constexpr std::uint32_t NegativeInfinity = 0xFF800000u;
// The sign bit is set here and clear in PositiveNaN; CompareTo gives the two different places
// against numbers.
constexpr std::uint32_t CanonicalNaN = 0xFFC00000u;
constexpr std::uint32_t PositiveNaN = 0x7FC00000u;
constexpr std::uint32_t PayloadNaN = 0x7FC00001u;
// The quiet bit 0x00400000 is clear; the low fraction bit is what keeps this pattern from being
// negative infinity.
constexpr std::uint32_t SignallingNaN = 0xFF800001u;

// The named values and raw constants are usable in constant expressions.
static_assert(SoftFloat::One().RawValue() == SoftFloat::RawOne);
// 2^24 + 1 needs 25 significant bits and a float holds 24, so the last one is lost and 2^24
// remains.
static_assert(SoftFloat(16777217).RawValue() == 0x4B800000u);
static_assert(static_cast<std::int32_t>(SoftFloat::FromRaw(0x3FFFFFFFu)) == 1);
static_assert(SoftFloat().RawValue() == 0u);

// Each named value exists twice, as a function and as a raw constant, and both are held to the
// same expected pattern so that they cannot drift apart.
TEST(SoftFloatNamedValues, MatchTheProcessorsSingleLimits) {
    using Limits = std::numeric_limits<float>;
    struct Case {
        const char* name;
        SoftFloat value;
        std::uint32_t constant;
        std::uint32_t expected;
    };
    // Epsilon is the smallest subnormal, pattern 1, and not the gap above 1 that numeric_limits
    // calls epsilon; MinValue is the most negative finite value, hence lowest() and not min().
    const Case cases[] = {
        {"Zero", SoftFloat::Zero(), SoftFloat::RawZero, ToBits(0.0f)},
        {"One", SoftFloat::One(), SoftFloat::RawOne, ToBits(1.0f)},
        {"MinusOne", SoftFloat::MinusOne(), SoftFloat::RawMinusOne, ToBits(-1.0f)},
        {"MaxValue", SoftFloat::MaxValue(), SoftFloat::RawMaxValue, ToBits(Limits::max())},
        {"MinValue", SoftFloat::MinValue(), SoftFloat::RawMinValue, ToBits(Limits::lowest())},
        {"Epsilon", SoftFloat::Epsilon(), SoftFloat::RawEpsilon, ToBits(Limits::denorm_min())},
        {"NaN", SoftFloat::NaN(), SoftFloat::RawNaN, CanonicalNaN},
        {"PositiveInfinity", SoftFloat::PositiveInfinity(), SoftFloat::RawPositiveInfinity, ToBits(Limits::infinity())},
        {"NegativeInfinity", SoftFloat::NegativeInfinity(), SoftFloat::RawNegativeInfinity, ToBits(-Limits::infinity())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.RawValue(), c.expected) << c.name;
        EXPECT_EQ(c.constant, c.expected) << c.name;
    }
    EXPECT_EQ(SoftFloat::SignMask, 0x80000000u);
    // digits counts the implicit leading bit, which is not stored: 24 - 1 = 23.
    EXPECT_EQ(SoftFloat::MantissaBits, Limits::digits - 1);
    EXPECT_EQ(SoftFloat::ExponentBits, 8);
    // The C++ limit is defined for a significand in [0.5, 1), one more than the IEEE exponent: 128
    // - 1 = 127.
    EXPECT_EQ(SoftFloat::ExponentBias, Limits::max_exponent - 1);
}

TEST(SoftFloatConstruction, FromPartsMasksEachField) {
    EXPECT_EQ(SoftFloat::FromParts(false, 127, 0).RawValue(), 0x3F800000u);
    // The exponent 0x1FF is cut to 0xFF and the mantissa to 0x7FFFFF, so with the sign every bit
    // is set.
    EXPECT_EQ(SoftFloat::FromParts(true, 0x1FF, 0xFFFFFFFFu).RawValue(), 0xFFFFFFFFu);
    // Both arguments have just one bit too many: 0x100 becomes 0 and 0x800001 becomes 1. Unmasked,
    // they would spill into the sign and the exponent field.
    EXPECT_EQ(SoftFloat::FromParts(true, 0x100, 0x800001u).RawValue(), 0x80000001u);
}

// The signalling NaN is the sensitive case: arithmetic on it would set its quiet bit, so the
// conversions have to move bits and not compute.
TEST(SoftFloatConversion, FloatBitsAreCopiedUnchanged) {
    for (const std::uint32_t raw : {0x3F800000u, NegativeZero, SignallingNaN, PayloadNaN, 0x00000001u, 0xFF7FFFFFu}) {
        const SoftFloat value(ToFloat(raw));
        EXPECT_EQ(value.RawValue(), raw);
        EXPECT_EQ(ToBits(static_cast<float>(value)), raw);
    }
}

TEST(SoftFloatConversion, FromIntTable) {
    struct Case {
        std::int32_t input;
        std::uint32_t expected;
    };
    // Excess bits are cut off, not rounded. 16777219 lies halfway between 16777218 and 16777220,
    // and ties-to-even would give 0xCB800002 for its negative; 2147483647 would round up to 2^31
    // but stays at 0x4EFFFFFF. The minimum int has no positive counterpart in 32 bits, yet must
    // give exactly -2^31.
    const Case cases[] = {
        {0, 0x00000000u},
        {1, 0x3F800000u},
        {-1, 0xBF800000u},  // also the unsigned 4294967295 passed as its bits
        {16777216, 0x4B800000u},
        {16777217, 0x4B800000u},
        {-16777219, 0xCB800001u},
        {2147483647, 0x4EFFFFFFu},
        {std::numeric_limits<std::int32_t>::min(), 0xCF000000u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoftFloat(c.input).RawValue(), c.expected) << c.input;
    }
    // The cast wraps modulo 2^32 to -1, so the unsigned value is read as a signed one.
    EXPECT_EQ(SoftFloat(static_cast<std::int32_t>(4294967295u)).RawValue(), 0xBF800000u);
    // A bool goes through the int rule: 1 when true, +0 when false.
    EXPECT_EQ(SoftFloat(true).RawValue(), 0x3F800000u);
    EXPECT_EQ(SoftFloat(false).RawValue(), 0x00000000u);
}

TEST(SoftFloatConversion, ToIntTable) {
    struct Case {
        std::uint32_t input;
        std::int32_t expected;
    };
    // The processor cannot be the oracle here, since C++ leaves an out-of-range float to int cast
    // undefined. Above 2^23 the 24-bit significand is shifted left by the exponent field minus
    // 150, modulo 32, and high bits fall off. For 2^32 + 2^9 that is 0x800001 << 9, whose low 32
    // bits are 0x200 = 512; for MaxValue 254 - 150 = 104 becomes 8, and 0xFFFFFF00 reads as -256.
    // NaNs and infinities give 0 instead.
    const Case cases[] = {
        {0x3FFFFFFFu, 1},                                         // 1.99999988
        {0xBFC00000u, -1},                                        // -1.5
        {0x3F7FBE77u, 0},                                         // 0.999
        {NegativeZero, 0},
        {0x00000001u, 0},
        {CanonicalNaN, 0},
        {PayloadNaN, 0},
        {PositiveInfinity, 0},
        {NegativeInfinity, 0},
        {0x4F000000u, std::numeric_limits<std::int32_t>::min()},  // 2^31 wraps
        {0xCF000000u, std::numeric_limits<std::int32_t>::min()},  // -2^31
        {0x4F800000u, 0},                                         // 2^32 wraps to 0
        {0x4F800001u, 512},                                       // (2^32 + 2^9) wraps to 2^9
        {0x5B000000u, 0x00800000},                                // 2^55: shift count 32 taken as 0
        {0x7F7FFFFFu, -256},                                      // shift count 104 taken as 8
        {0x4B7FFFFFu, 16777215},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<std::int32_t>(Raw(c.input)), c.expected) << std::hex << c.input;
    }
}

TEST(SoftFloatClassification, AgreesWithTheProcessorOnEveryKindOfPattern) {
    Testing::RandomBits random(0x5EED0001u);
    const std::uint32_t fixed[] = {PositiveZero, NegativeZero, PositiveInfinity, NegativeInfinity, CanonicalNaN,
                                   PositiveNaN, PayloadNaN, SignallingNaN, 0x00000001u, 0x807FFFFFu,
                                   0x00800000u, 0x7F7FFFFFu, 0xFF7FFFFFu, 0x3F800000u};
    auto check = [](std::uint32_t raw) {
        const SoftFloat value = Raw(raw);
        const float f = ToFloat(raw);
        EXPECT_EQ(value.IsNaN(), std::isnan(f)) << std::hex << raw;
        EXPECT_EQ(value.IsInfinity(), std::isinf(f)) << std::hex << raw;
        EXPECT_EQ(value.IsPositiveInfinity(), std::isinf(f) && f > 0) << std::hex << raw;
        EXPECT_EQ(value.IsNegativeInfinity(), std::isinf(f) && f < 0) << std::hex << raw;
        EXPECT_EQ(value.IsFinite(), std::isfinite(f)) << std::hex << raw;
        EXPECT_EQ(value.IsZero(), f == 0.0f) << std::hex << raw;
        EXPECT_EQ(value.IsNegative(), std::signbit(f)) << std::hex << raw;
        // Positive means only that the sign bit is clear, so +0 and a NaN with a clear sign count
        // as positive too.
        EXPECT_EQ(value.IsPositive(), !std::signbit(f)) << std::hex << raw;
        // For a NaN both comparisons are false and the expected sign is 0. It is also 0 for -0,
        // although IsNegative is true there.
        EXPECT_EQ(value.Sign(), (f > 0.0f) - (f < 0.0f)) << std::hex << raw;
    };
    for (const std::uint32_t raw : fixed) check(raw);
    // A uniform draw has an all-ones exponent only about once in 256, so the second draw forces
    // it.
    for (int i = 0; i < 20000; ++i) {
        check(random.Next32());
        check(random.Next32() | 0x7F800000u);  // infinities and NaNs of every payload
    }
}

// ==, != and the four ordered comparisons follow IEEE comparison exactly, so
// the processor's float comparisons are the oracle.
TEST(SoftFloatComparison, OperatorsAgreeWithTheProcessor) {
    Testing::RandomBits random(0x5EED0002u);
    const std::uint32_t specials[] = {PositiveZero, NegativeZero, PositiveInfinity, NegativeInfinity, CanonicalNaN,
                                      PayloadNaN, SignallingNaN, 0x00000001u, 0x80000001u, 0x3F800000u,
                                      0xBF800000u, 0x7F7FFFFFu, 0xFF7FFFFFu};
    auto check = [](std::uint32_t ra, std::uint32_t rb) {
        const SoftFloat a = Raw(ra), b = Raw(rb);
        const float fa = ToFloat(ra), fb = ToFloat(rb);
        EXPECT_EQ(a == b, fa == fb) << std::hex << ra << " " << rb;
        EXPECT_EQ(a != b, fa != fb) << std::hex << ra << " " << rb;
        EXPECT_EQ(a < b, fa < fb) << std::hex << ra << " " << rb;
        EXPECT_EQ(a > b, fa > fb) << std::hex << ra << " " << rb;
        EXPECT_EQ(a <= b, fa <= fb) << std::hex << ra << " " << rb;
        EXPECT_EQ(a >= b, fa >= fb) << std::hex << ra << " " << rb;
        // CompareTo and Equals depart from IEEE once a NaN is involved, so the processor can vouch
        // for them only without one; the tables in the tests below cover the rest.
        if (!std::isnan(fa) && !std::isnan(fb)) {
            // The difference of the two comparisons is -1, 0 or 1, so CompareTo must return
            // exactly these and not just a value of the right sign.
            EXPECT_EQ(a.CompareTo(b), (fa > fb) - (fa < fb)) << std::hex << ra << " " << rb;
            EXPECT_EQ(a.Equals(b), fa == fb) << std::hex << ra << " " << rb;
        }
    };
    for (const std::uint32_t ra : specials) {
        for (const std::uint32_t rb : specials) check(ra, rb);
    }
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t ra = random.Next32();
        check(ra, random.Next32());
        // Two independent draws nearly always differ in sign or exponent, which leaves the low
        // bits untested. Flipping only the sign and the last four bits gives pairs such as
        // 0x3F800000 and 0x3F800003.
        check(ra, ra ^ (random.Next32() & 0x8000000Fu));  // near neighbours and the other sign
    }
}

// Equals differs from == in one respect: any two NaNs are equal to it, whatever their sign or
// payload. Both treat the two zeros as equal, and != has to be the exact opposite of ==, also for
// NaNs.
TEST(SoftFloatEquality, NaNsAndZeros) {
    struct Case {
        std::uint32_t a, b;
        bool equalOperator;
        bool equals;
    };
    const Case cases[] = {
        {CanonicalNaN, CanonicalNaN, false, true},
        {PayloadNaN, CanonicalNaN, false, true},
        {SignallingNaN, PositiveNaN, false, true},
        {CanonicalNaN, 0x3FC00000u, false, false},  // NaN against 1.5
        {0x3FC00000u, CanonicalNaN, false, false},
        {PositiveZero, NegativeZero, true, true},
        {PositiveInfinity, PositiveInfinity, true, true},
        {PositiveInfinity, NegativeInfinity, false, false},
        {0x3F800000u, 0x3F800001u, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Raw(c.a) == Raw(c.b), c.equalOperator) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(Raw(c.a) != Raw(c.b), !c.equalOperator) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(Raw(c.a).Equals(Raw(c.b)), c.equals) << std::hex << c.a << " " << c.b;
    }
}

TEST(SoftFloatEquality, HashAgreesWithEquals) {
    struct Case {
        std::uint32_t input;
        std::int32_t expected;
    };
    // Values that Equals treats as equal must share a hash, or hashed containers would lose them.
    // Both zeros give 0 and every NaN here gives the canonical pattern 0xFFC00000, which is
    // -4194304 as a signed int; the other rows are simply their own bits.
    const Case cases[] = {
        {PositiveZero, 0},
        {NegativeZero, 0},
        {PayloadNaN, -4194304},
        {CanonicalNaN, -4194304},
        {SignallingNaN, -4194304},
        {0x3F800000u, 0x3F800000},
        {NegativeInfinity, -8388608},
    };
    for (const Case& c : cases) EXPECT_EQ(Raw(c.input).GetHashCode(), c.expected) << std::hex << c.input;
}

TEST(SoftFloatOrdering, CompareToPlacesNaNsByTheirSign) {
    struct Case {
        std::uint32_t a, b;
        int expected;
    };
    // NaNs compare as 0 with one another whatever their signs. Against a number the sign decides:
    // a NaN with the sign bit set comes below even negative infinity, and one without it above
    // positive infinity.
    const Case cases[] = {
        {NegativeZero, PositiveZero, 0},
        {CanonicalNaN, PayloadNaN, 0},
        {CanonicalNaN, NegativeInfinity, -1},
        {PositiveNaN, PositiveInfinity, 1},
        {NegativeInfinity, 0xFF7FFFFFu, -1},
        {0x80000001u, NegativeZero, -1},
        {0x3F800000u, CanonicalNaN, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Raw(c.a).CompareTo(Raw(c.b)), c.expected) << std::hex << c.a << " " << c.b;
    }
    const SoftFloat one = SoftFloat::One(), nan = SoftFloat::NaN();
    EXPECT_FALSE(one < nan);
    // CompareTo gives 0 for two NaNs, so >= cannot be built on CompareTo(...) >= 0; the operators
    // have to test for NaN themselves.
    EXPECT_FALSE(nan >= nan);
    EXPECT_FALSE(nan <= one);
    EXPECT_FALSE(Raw(NegativeZero) < Raw(PositiveZero));
    EXPECT_TRUE(Raw(NegativeZero) <= Raw(PositiveZero));
}

TEST(SoftFloatBoxed, EqualsAndCompareToTakeOnlyABoxedSoftFloat) {
    const SoftFloat one = SoftFloat::One();
    EXPECT_TRUE(one.Equals(Core::Object::Box(SoftFloat::One())));
    EXPECT_TRUE(SoftFloat::NaN().Equals(Core::Object::Box(Raw(PayloadNaN))));
    EXPECT_FALSE(one.Equals(Core::Object::Box(SoftFloat(2))));
    EXPECT_FALSE(one.Equals(Core::Object()));
    // The boxed float has the same value and the same bits as one, but its type differs, and that
    // alone makes it unequal.
    EXPECT_FALSE(one.Equals(Core::Object::Box(1.0f)));

    EXPECT_EQ(one.CompareTo(Core::Object::Box(SoftFloat(2))), -1);
    EXPECT_EQ(Raw(CanonicalNaN).CompareTo(Core::Object::Box(Raw(PositiveNaN))), 0);
    // Equals answers false for an empty or foreign object, but CompareTo has no sensible order to
    // return and throws.
    for (const Core::Object& bad : {Core::Object(), Core::Object::Box(1.0f), Core::Object::Box(std::string("1"))}) {
        // A try block in place of EXPECT_THROW, because the message must be checked as well as the
        // type.
        try {
            (void)one.CompareTo(bad);
            ADD_FAILURE() << "CompareTo accepted a value that is not a SoftFloat";
        } catch (const Core::ArgumentException& error) {
            EXPECT_STREQ(error.what(), "obj");
        }
    }
}

TEST(SoftFloatSelection, MinMaxAbsTable) {
    enum class Op { Min, Max, Abs };
    struct Case {
        Op op;
        std::uint32_t a, b;
        std::uint32_t expected;
    };
    // Min and Max return one of their operands bit for bit. A NaN wins, the first one if both are
    // NaN, so its payload survives. On a tie the second operand is returned, which shows with
    // zeros: Min(-0, +0) is +0 and Max(+0, -0) is -0. Abs clears the sign except on the canonical
    // NaN, which keeps it.
    const Case cases[] = {
        {Op::Min, CanonicalNaN, 0x3F800000u, CanonicalNaN},
        {Op::Min, 0x3F800000u, PayloadNaN, PayloadNaN},
        {Op::Min, PayloadNaN, CanonicalNaN, PayloadNaN},
        {Op::Min, PositiveZero, NegativeZero, NegativeZero},
        {Op::Min, NegativeZero, PositiveZero, PositiveZero},
        {Op::Min, 0xBF800000u, 0x3F800000u, 0xBF800000u},
        {Op::Min, NegativeInfinity, 0xFF7FFFFFu, NegativeInfinity},
        {Op::Max, NegativeZero, PositiveZero, PositiveZero},
        {Op::Max, PositiveZero, NegativeZero, NegativeZero},
        {Op::Max, 0x3F800000u, SignallingNaN, SignallingNaN},
        {Op::Max, 0xBF800000u, 0x3F800000u, 0x3F800000u},
        {Op::Max, PositiveInfinity, 0x7F7FFFFFu, PositiveInfinity},
        {Op::Abs, CanonicalNaN, 0, CanonicalNaN},
        {Op::Abs, NegativeZero, 0, PositiveZero},
        {Op::Abs, NegativeInfinity, 0, PositiveInfinity},
        {Op::Abs, 0xBF800000u, 0, 0x3F800000u},
    };
    for (const Case& c : cases) {
        const SoftFloat a = Raw(c.a), b = Raw(c.b);
        // Abs takes one operand, so the b column of its rows is a placeholder.
        const SoftFloat result = c.op == Op::Min ? SoftFloat::Min(a, b) : c.op == Op::Max ? SoftFloat::Max(a, b) : SoftFloat::Abs(a);
        EXPECT_EQ(result.RawValue(), c.expected) << static_cast<int>(c.op) << " " << std::hex << c.a << " " << c.b;
    }
}

}  // namespace
}  // namespace Vestrel::Mathematics
