// Every swizzle accessor of UInt2, UInt3 and UInt4.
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
TEST(Swizzles, UIntVectors) {
    Testing::SwizzleCounts counts;
    Testing::ExpectEverySwizzle<UInt2>(counts);
    Testing::ExpectEverySwizzle<UInt3>(counts);
    Testing::ExpectEverySwizzle<UInt4>(counts);
    EXPECT_EQ(counts.reads, 28 + 117 + 336);
    EXPECT_EQ(counts.writes, 2 + 12 + 60);
}

}  // namespace
}  // namespace Vestrel::Mathematics
