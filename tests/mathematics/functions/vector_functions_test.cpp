// The documented values of Math's vector functions that are not lane-wise
// (sums across lanes, lane tests, packing, compression) and of a few
// lane-wise ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "mathematics/functions/bit_operations.h"
#include "mathematics/functions/classification.h"
#include "mathematics/functions/interpolation.h"
#include "mathematics/functions/selection.h"
#include "tests/mathematics/functions/soft_float_cases.h"

namespace {

namespace Math = Vestrel::Mathematics::Math;
using namespace Vestrel::Mathematics;
using Testing::ExpectBits;
using Testing::F;
using Testing::R;

// Used only where the expected result does not depend on which NaN this is; rows that check a
// NaN's bits spell out the raw pattern.
const SoftFloat NaN = SoftFloat::NaN();

TEST(MathVectorReinterpretation, AsIntAndBitmask) {
    // The bits are kept, not the value: 1.0 is 0x3F800000, or 1065353216, and -2.0 is 0xC0000000,
    // which reads as -1073741824 in a signed lane.
    const Int2 bits = Math::AsInt(Float2(F(1), F(-2)));
    EXPECT_EQ(bits.x, 1065353216);
    EXPECT_EQ(bits.y, -1073741824);
    const Float3 back = Math::AsFloat(UInt3(0x7FC00001u, 0x80000000u, 0x00000001u));
    ExpectBits({{"x", back.x, 0x7FC00001u}, {"y", back.y, 0x80000000u}, {"z", back.z, 0x00000001u}});

    // Lane x is bit 0 and lane w bit 3, so x, z and w give 1 + 4 + 8 = 13.
    EXPECT_EQ(Math::Bitmask(Bool4(true, false, true, true)), 13);
    EXPECT_EQ(Math::Bitmask(Bool4(false)), 0);
    EXPECT_EQ(Math::Bitmask(Bool4(true)), 15);
    // Only the lowest bit of each lane's byte counts.
    Bool4 raw(false);
    // The byte 2 has bit 0 clear and counts as false; the byte 3 has it set, so only lane w
    // contributes, with 8.
    raw.x = 2;
    raw.w = 3;
    EXPECT_EQ(Math::Bitmask(raw), 8);
}

TEST(MathVectorSelection, SelectAnyAllAndComponents) {
    const Float2 a(F(1), F(2));
    const Float2 b(R(0x7FC00001u), F(4));
    // Each lane is chosen by its own flag, true taking b, so x must carry the NaN payload of b
    // over unchanged and y stays 2 from a.
    const Float2 chosen = Math::Select(a, b, Bool2(true, false));
    ExpectBits({{"Select x", chosen.x, 0x7FC00001u}, {"Select y", chosen.y, F(2).RawValue()}});

    // A lane counts as true when it differs from zero: -0 does not, while a NaN and the smallest
    // subnormal do.
    EXPECT_FALSE(Math::Any(Float2(R(0x80000000u), R(0x00000000u))));
    EXPECT_TRUE(Math::Any(Float2(R(0x80000000u), NaN)));
    EXPECT_TRUE(Math::All(Float3(F(1), F(2), R(0x00000001u))));
    EXPECT_FALSE(Math::All(Float3(F(1), R(0x80000000u), F(2))));
    EXPECT_TRUE(Math::Any(Int3(0, 0, -1)));
    EXPECT_FALSE(Math::All(UInt2(1u, 0u)));
    EXPECT_TRUE(Math::All(Bool4(true)));
    EXPECT_FALSE(Math::Any(Bool2(false)));

    // The reductions follow the two-operand Min and Max: NaN lanes are skipped, equal zeros give
    // the later lane, and lanes that are all NaN give the first one.
    ExpectBits({
        {"MinComponent(NaN, 1, 2, 3)", Math::MinComponent(Float4(NaN, F(1), F(2), F(3))), F(1).RawValue()},
        {"MinComponent(three NaNs) is lane x",
         Math::MinComponent(Float3(R(0x7FC00001u), R(0x7FC00002u), R(0x7FC00003u))), 0x7FC00001u},
        {"MaxComponent(-0, +0)", Math::MaxComponent(Float2(R(0x80000000u), R(0x00000000u))), 0x00000000u},
        {"MaxComponent(+0, -0)", Math::MaxComponent(Float2(R(0x00000000u), R(0x80000000u))), 0x80000000u},
        {"MaxComponent(1, 7, NaN, 3)", Math::MaxComponent(Float4(F(1), F(7), NaN, F(3))), F(7).RawValue()},
    });
    EXPECT_EQ(Math::MinComponent(Int4(3, -7, 2, 9)), -7);
    EXPECT_EQ(Math::MaxComponent(UInt3(3u, 0xFFFFFFFFu, 2u)), 0xFFFFFFFFu);
}

TEST(MathVectorSums, DotIsLeftToRightAndSumComponentsPairs) {
    // 16777216 is 2^24, where neighbouring floats start to lie 2 apart. Adding 1 lands halfway and
    // rounds to even, back to 2^24, but adding 2 reaches the next float, 0x4B800001. That makes
    // the order of the additions visible in the result.
    const Float4 big(F(1), F(16777216), F(1), F(1));
    ExpectBits({
        {"Dot(1234, 1234)", Math::Dot(Float4(F(1), F(2), F(3), F(4)), Float4(F(1), F(2), F(3), F(4))), 0x41F00000u},
        {"Dot((1,0), (1,0))", Math::Dot(Float2(F(1), F(0)), Float2(F(1), F(0))), 0x3F800000u},
        // Left to right, each later 1 is lost below 2^24.
        {"Dot(1, 2^24, 1, 1 by ones)", Math::Dot(big, Float4(F(1))), 0x4B800000u},
        {"SumComponents(1, 2, 3, 4)", Math::SumComponents(Float4(F(1), F(2), F(3), F(4))), 0x41200000u},
        // (1 + 2^24) + (1 + 1): the pair 1 + 1 survives.
        {"SumComponents(1, 2^24, 1, 1)", Math::SumComponents(big), 0x4B800001u},
        {"SumComponents(1, 2^24, 1)", Math::SumComponents(Float3(F(1), F(16777216), F(1))), 0x4B800000u},
        {"Dot Float3", Math::Dot(Float3(F(1), F(2), F(3)), Float3(F(4), F(-5), F(6))), F(12).RawValue()},
    });
    // Integer sums and products wrap modulo 2^32. In the Int3 case 65536 * 65536 becomes 0, which
    // leaves 8 + 15 = 23.
    EXPECT_EQ(Math::SumComponents(Int2(INT32_MAX, 1)), INT32_MIN);
    EXPECT_EQ(Math::SumComponents(UInt4(0xFFFFFFFFu, 2u, 3u, 4u)), 8u);
    EXPECT_EQ(Math::Dot(Int3(65536, 2, 3), Int3(65536, 4, 5)), 23);
    EXPECT_EQ(Math::Dot(UInt2(0x80000000u, 1u), UInt2(2u, 7u)), 7u);
    // Lane y wraps in the product: INT32_MAX * 2 is -2, and adding 3 gives 1.
    const Int2 mad = Math::Mad(Int2(65536, INT32_MAX), Int2(65536, 2), Int2(1, 3));
    EXPECT_EQ(mad.x, 1);
    EXPECT_EQ(mad.y, 1);
}

TEST(MathCompress, WritesSelectedLanesInOrder) {
    // The filler -1 shows any write outside the selected range. Three lanes go to indices 5 to 7,
    // and the returned 8 is the index after the last one written, ready to be the start of a next
    // call.
    std::vector<std::int32_t> ints(10, -1);
    EXPECT_EQ(Math::Compress(ints.data(), 5, Int4(10, 20, 30, 40), Bool4(true, false, true, true)), 8);
    EXPECT_EQ(ints, (std::vector<std::int32_t>{-1, -1, -1, -1, -1, 10, 30, 40, -1, -1}));
    // With no lane selected the start index comes back and the buffer is left alone.
    EXPECT_EQ(Math::Compress(ints.data(), 2, Int4(1, 2, 3, 4), Bool4(false)), 2);
    EXPECT_EQ(ints[2], -1);

    // Lane w moves up into index 2 because z is skipped; index 3 must keep its 0.
    std::vector<std::uint32_t> uints(4, 0u);
    EXPECT_EQ(Math::Compress(uints.data(), 0, UInt4(0xFFFFFFFFu, 2u, 3u, 4u), Bool4(true, true, false, true)), 3);
    EXPECT_EQ(uints, (std::vector<std::uint32_t>{0xFFFFFFFFu, 2u, 4u, 0u}));
}

// A float buffer receives the raw patterns, signalling NaN payloads included.
TEST(MathCompress, FloatBufferGetsRawPatterns) {
    std::vector<float> floats(4, 0.0f);
    const Float4 val(R(0x7F800001u), R(0xFFC00123u), R(0x80000000u), R(0x00000001u));
    EXPECT_EQ(Math::Compress(floats.data(), 0, val, Bool4(true)), 4);
    const std::uint32_t expected[] = {0x7F800001u, 0xFFC00123u, 0x80000000u, 0x00000001u};
    for (int i = 0; i < 4; ++i) {
        std::uint32_t stored;
        // The stored bytes are copied into an integer because a NaN never compares equal as a
        // float, and a float comparison would not tell -0 from +0.
        std::memcpy(&stored, &floats[static_cast<std::size_t>(i)], sizeof stored);
        EXPECT_EQ(stored, expected[i]) << i;
    }
}

}  // namespace
