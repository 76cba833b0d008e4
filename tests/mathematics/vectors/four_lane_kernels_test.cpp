// The four-lane +, - and * against the scalar operators, lane by lane, on
// 10^8 random lane sets (four_lane_operands.h) split over eight shards, one
// CTest entry each; the vector operators in all three forms against the
// lane-wise map; and the lane path left in constant expressions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/four_lane_operands.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using FourLaneTesting::Hex;
using FourLaneTesting::LaneSet;
using Testing::RandomBits;

constexpr int Shards = 8;
constexpr std::uint64_t SetsPerShard = 12'500'000;  // 10^8 sets over all shards

class FourLaneProof : public ::testing::TestWithParam<int> {};

TEST_P(FourLaneProof, EveryLaneIsTheScalarOperator) {
    RandomBits random(0x4C414E45ull * 1000 + static_cast<std::uint64_t>(GetParam()));
    int failures = 0;
    for (std::uint64_t n = 0; n < SetsPerShard && failures < 20; ++n) {
        failures += FourLaneTesting::CheckLaneSet(
            FourLaneTesting::DrawLaneSet(random),
            [](std::uint32_t a, const char* op, std::uint32_t b, std::size_t lane, std::uint32_t got, std::uint32_t want) {
                ADD_FAILURE() << Hex(a) << ' ' << op << ' ' << Hex(b) << " in lane " << lane << " gave " << Hex(got)
                              << ", the scalar operator " << Hex(want);
            });
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, FourLaneProof, ::testing::Range(0, Shards));

// The vector operators reach the lane kernels in all three forms, and their
// lanes are the scalar operator's (the lane-wise map kept as the reference).
TEST(FourLaneVectorOperators, EveryFormIsTheLaneWiseMap) {
    RandomBits random(0x464F524Dull);
    for (int n = 0; n < 20000; ++n) {
        const LaneSet set = FourLaneTesting::DrawLaneSet(random);
        const Float4 a = FromBits<Float4>(set.a);
        const Float4 b = FromBits<Float4>(set.b);
        const SoftFloat s = Testing::Raw(set.b[static_cast<std::size_t>(n % 4)]);
        EXPECT_THAT(a + b, Testing::SameBits(MapLanes(std::plus<>{}, a, b)));
        EXPECT_THAT(a - b, Testing::SameBits(MapLanes(std::minus<>{}, a, b)));
        EXPECT_THAT(a * b, Testing::SameBits(MapLanes(std::multiplies<>{}, a, b)));
        EXPECT_THAT(a + s, Testing::SameBits(MapLanes(std::plus<>{}, a, s)));
        EXPECT_THAT(s - a, Testing::SameBits(MapLanes(std::minus<>{}, s, a)));
        EXPECT_THAT(a * s, Testing::SameBits(MapLanes(std::multiplies<>{}, a, s)));
        if (::testing::Test::HasFailure()) break;
    }
}

// In a constant expression every lane takes the scalar operator.
constexpr Float4 s_constantA(SoftFloat::FromRaw(0x3F800000u), SoftFloat::FromRaw(0xBF800000u),
                             SoftFloat::FromRaw(0x7F7FFFFFu), SoftFloat::FromRaw(0x00000001u));
constexpr Float4 s_constantB(SoftFloat::FromRaw(0x3F7FFFFFu), SoftFloat::FromRaw(0x3F800000u),
                             SoftFloat::FromRaw(0x7F7FFFFFu), SoftFloat::FromRaw(0x40400000u));
static_assert(LaneBits(s_constantA + s_constantB) == LaneBits(MapLanes(std::plus<>{}, s_constantA, s_constantB)));
static_assert(LaneBits(s_constantA - s_constantB) == LaneBits(MapLanes(std::minus<>{}, s_constantA, s_constantB)));
static_assert(LaneBits(s_constantA * s_constantB) == LaneBits(MapLanes(std::multiplies<>{}, s_constantA, s_constantB)));

}  // namespace
}  // namespace Vestrel::Mathematics
