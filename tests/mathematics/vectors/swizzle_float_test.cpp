// Every swizzle accessor of Float2, Float3 and Float4.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/swizzle_test_support.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::HasBits;
using Testing::SameBits;

// Per type, every sequence of two to four letters reads (4 + 8 + 16 names
// for two lanes, 9 + 27 + 81 for three, 16 + 64 + 256 for four); those with
// distinct letters, no longer than the lane count, also write (2, 12, 60).
TEST(Swizzles, FloatVectors) {
    Testing::SwizzleCounts counts;
    Testing::ExpectEverySwizzle<Float2>(counts);
    Testing::ExpectEverySwizzle<Float3>(counts);
    Testing::ExpectEverySwizzle<Float4>(counts);
    EXPECT_EQ(counts.reads, 28 + 117 + 336);
    EXPECT_EQ(counts.writes, 2 + 12 + 60);
}

TEST(Swizzles, Examples) {
    EXPECT_THAT(Int3(1, 2, 3).zzzz(), SameBits(Int4(3, 3, 3, 3)));
    const SoftFloat a = Testing::Raw(0x80000000u), b = Testing::Raw(0x7FC00001u);
    EXPECT_THAT(Float2(a, b).yxyx(), SameBits(Float4(b, a, b, a)));
    EXPECT_THAT(Float2(a, b).yx(), HasBits<Float2>({0x7FC00001u, 0x80000000u}));
    Float4 f(Testing::F(9), Testing::F(9), Testing::F(9), Testing::F(9));
    f.SetWzyx(Float4(Testing::F(1), Testing::F(2), Testing::F(3), Testing::F(4)));
    EXPECT_THAT(f, SameBits(Float4(Testing::F(4), Testing::F(3), Testing::F(2), Testing::F(1))));
    EXPECT_THAT(f.xyzw(), SameBits(f));
    EXPECT_THAT(Bool2(true, false).yx(), SameBits(Bool2(false, true)));
    Bool2 flags(false, true);
    flags.SetYx(Bool2(true, false));
    EXPECT_EQ(flags.Y, 1);
    EXPECT_EQ(flags.X, 0);
    UInt4 u(1, 2, 3, 4);
    u.SetXw(UInt2(10, 40));
    EXPECT_THAT(u, SameBits(UInt4(10, 2, 3, 40)));
    Float3 g(Testing::F(1), Testing::F(2), Testing::F(3));
    g.SetZx(Float2(Testing::F(7), Testing::F(8)));
    EXPECT_THAT(g, SameBits(Float3(Testing::F(8), Testing::F(2), Testing::F(7))));
}

}  // namespace
}  // namespace Vestrel::Mathematics
