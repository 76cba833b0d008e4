// Math::Shuffle: each result lane is the operand lane its component names;
// every invalid component of every type fails with its exact message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Math::ShuffleComponent;
using Testing::HasBits;
using Testing::Raw;
using Testing::SameBits;

// All eight patterns in the two tables differ, so a wrong lane or operand shows up for numeric
// types. Signed zero, NaNs and a subnormal are among them because arithmetic on a lane could alter
// their bits, while a plain copy does not.
constexpr std::uint32_t s_bitsA[4] = {0x80000000u, 0x7FC00001u, 0x00000001u, 0x3F800000u};
constexpr std::uint32_t s_bitsB[4] = {0xFFC00000u, 0x40000000u, 0xFF800000u, 0x00000000u};

template <class V>
V Operand(const std::uint32_t (&lanes)[4], unsigned boolPattern) {
    LaneBitArray<V> bits{};
    // Bit i of the pattern is bool lane i, so pattern 5 sets x and z. Numeric types ignore the
    // pattern and take the table as it is.
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = BoolVector<V> ? (boolPattern >> i) & 1u : lanes[i];
    return FromBits<V>(bits);
}

// The cast also produces values above 7, which match no enumerator.
ShuffleComponent Component(unsigned value) { return static_cast<ShuffleComponent>(value); }

// The low two bits are the lane and bit 2 picks the operand. Value 6 is RightZ, lane 2 of b, so it
// is valid for three or four lanes and invalid for two.
bool Valid(unsigned value, int lanes) { return value <= 7 && static_cast<int>(value & 3) < lanes; }

// The text an invalid component must fail with.
template <class V>
std::string ExpectedMessage(unsigned value) {
    if constexpr (std::is_same_v<V, Float4>) {
        return "Invalid shuffle component";
    } else {
        // Indexed by component value. Values up to 7 get here only for types of two or three
        // lanes: 6 on Float2 ends in "RightZ", while 8 on any type ends in "8".
        static const char* const s_names[] = {"LeftX", "LeftY", "LeftZ", "LeftW", "RightX", "RightY", "RightZ", "RightW"};
        return "Invalid shuffle component: " + (value <= 7 ? std::string(s_names[value]) : std::to_string(value));
    }
}

// Only ArgumentException is turned into text; another exception type escapes and fails the test. A
// call that does not throw returns a text that no expected message equals.
template <class F>
std::string MessageOf(F call) {
    try {
        call();
    } catch (const Core::ArgumentException& error) {
        return error.what();
    }
    return "(no error)";
}

std::uint32_t BitsOf(SoftFloat lane) { return lane.RawValue(); }
std::uint32_t BitsOf(std::int32_t lane) { return static_cast<std::uint32_t>(lane); }
std::uint32_t BitsOf(std::uint32_t lane) { return lane; }
std::uint32_t BitsOf(bool lane) { return lane ? 1u : 0u; }

// Every one of the 256 component values, alone and in each position of the
// longer forms: a valid one selects a's or b's lane (bits unchanged), an
// invalid one throws with the exact text, and the first invalid component
// in x, y, z, w order is the one reported.
template <class V>
void ExpectEveryComponent() {
    constexpr int N = LaneCount<V>;
    using Two = VectorOf<LaneType<V>, 2>;
    using Four = VectorOf<LaneType<V>, 4>;
    Testing::LaneMismatches mismatches;
    // Bool operands run through all 16 patterns with b as the complement of a, so the same lane
    // always differs between them and picking the wrong operand is noticed. Numeric operands need
    // a single round.
    for (unsigned pattern = 0; pattern < (BoolVector<V> ? 16u : 1u); ++pattern) {
        const V a = Operand<V>(s_bitsA, pattern);
        const V b = Operand<V>(s_bitsB, ~pattern);
        // The reference model of a selection: value 6 reads lane 2 of b. It may be called only
        // with values that Valid accepts for V.
        const auto lane = [&](unsigned value) {
            return BitsOf(value < 4 ? LaneAt(a, static_cast<int>(value & 3)) : LaneAt(b, static_cast<int>(value & 3)));
        };
        for (unsigned value = 0; value < 256; ++value) {
            const auto where = [&](const char* call) {
                // The text is built only when a check fails. call is captured by value because
                // this inner lambda outlives the parameter of the outer one.
                return [&, call](std::ostream& os) {
                    os << TypeName<V>() << " component " << value << " in " << call << ", a and b of pattern " << pattern;
                };
            };
            const ShuffleComponent c = Component(value);
            // RightY serves as the filler because every vector type has a y lane; its value is 5,
            // hence lane(5) below.
            const ShuffleComponent valid = ShuffleComponent::RightY;
            if (Valid(value, N)) {
                mismatches.Check(BitsOf(Math::Shuffle(a, b, c)), lane(value), where("(c)"));
                const Two two = Math::Shuffle(a, b, valid, c);
                mismatches.Check(LaneBits(two)[0], lane(5), where("(RightY, c) lane x"));
                mismatches.Check(LaneBits(two)[1], lane(value), where("(RightY, c) lane y"));
                const Four four = Math::Shuffle(a, b, c, valid, c, valid);
                for (std::size_t k = 0; k < 4; ++k) {
                    // Even result lanes come from c and odd ones from RightY, matching the
                    // argument order of the call.
                    mismatches.Check(LaneBits(four)[k], lane(k % 2 == 0 ? value : 5), where("(c, RightY, c, RightY)"));
                }
                continue;
            }
            const std::string expected = ExpectedMessage<V>(value);
            mismatches.Check(MessageOf([&] { Math::Shuffle(a, b, c); }), expected, where("(c)"));
            mismatches.Check(MessageOf([&] { Math::Shuffle(a, b, c, valid); }), expected, where("(c, RightY)"));
            mismatches.Check(MessageOf([&] { Math::Shuffle(a, b, valid, c); }), expected, where("(RightY, c)"));
            mismatches.Check(MessageOf([&] { Math::Shuffle(a, b, valid, valid, c); }), expected,
                             where("(RightY, RightY, c)"));
            mismatches.Check(MessageOf([&] { Math::Shuffle(a, b, valid, valid, valid, c); }), expected,
                             where("(RightY, RightY, RightY, c)"));
            // Another invalid component after it is never looked at.
            mismatches.Check(MessageOf([&] { Math::Shuffle(a, b, valid, c, Component(200), Component(201)); }),
                             expected, where("(RightY, c, 200, 201)"));
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

TEST(VectorShuffle, EveryComponentOfEveryType) {
    ExpectEveryComponent<Float2>();
    ExpectEveryComponent<Float3>();
    ExpectEveryComponent<Float4>();
    ExpectEveryComponent<Int2>();
    ExpectEveryComponent<Int3>();
    ExpectEveryComponent<Int4>();
    ExpectEveryComponent<UInt2>();
    ExpectEveryComponent<UInt3>();
    ExpectEveryComponent<UInt4>();
    ExpectEveryComponent<Bool2>();
    ExpectEveryComponent<Bool3>();
    ExpectEveryComponent<Bool4>();
}

TEST(VectorShuffle, Examples) {
    using enum ShuffleComponent;
    const Float4 a(Raw(1), Raw(2), Raw(3), Raw(4));
    const Float4 b(Raw(5), Raw(6), Raw(7), Raw(8));
    // The operands use the raw patterns 1 to 8 as labels, so the result reads directly: RightW is
    // lane w of b, which is 8, and RightY is 6.
    EXPECT_THAT(Math::Shuffle(a, b, LeftX, RightW, LeftX, RightY), HasBits<Float4>({1, 8, 1, 6}));
    EXPECT_THAT(Math::Shuffle(Int2(1, 2), Int2(3, 4), RightY, LeftX, LeftY), SameBits(Int3(4, 1, 2)));
    EXPECT_TRUE(Math::Shuffle(Bool2(false, false), Bool2(true, false), RightX));
    EXPECT_THAT(Math::Shuffle(Float2(Raw(0x80000000u), Raw(0x7FC00001u)), Float2(), LeftY, LeftX, LeftY, LeftX),
                HasBits<Float4>({0x7FC00001u, 0x80000000u, 0x7FC00001u, 0x80000000u}));
    EXPECT_EQ(MessageOf([] { Math::Shuffle(Float2(), Float2(), LeftZ); }), "Invalid shuffle component: LeftZ");
    // RightW and LeftW are both invalid for three lanes, and the earlier argument is the one
    // named.
    EXPECT_EQ(MessageOf([] { Math::Shuffle(Int3(), Int3(), LeftX, RightW, LeftW); }),
              "Invalid shuffle component: RightW");
    EXPECT_EQ(MessageOf([] { Math::Shuffle(UInt4(), UInt4(), Component(8)); }), "Invalid shuffle component: 8");
    EXPECT_EQ(MessageOf([] { Math::Shuffle(Float4(), Float4(), Component(8)); }), "Invalid shuffle component");
}

TEST(VectorShuffle, ComponentText) {
    EXPECT_EQ(Math::ToString(ShuffleComponent::LeftX), "LeftX");
    EXPECT_EQ(Math::ToString(ShuffleComponent::RightW), "RightW");
    // A value without an enumerator prints as its decimal number, the same form the error messages
    // use.
    EXPECT_EQ(Math::ToString(Component(255)), "255");
}

}  // namespace
}  // namespace Vestrel::Mathematics
