// Math::Hash, Math::HashWide and GetHashCode of the float matrices: the
// values worked out from each type's constant tables, and the rules they
// follow (raw bits, one HashWide lane per row).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::Counting;
using Testing::F;
using Testing::Raw;

// One row of the value table. It keeps the computed hashes beside the expected ones and no matrix,
// so a single loop can check results that came from different matrix types.
struct HashCase {
    // Label for failure messages. The type's name goes in front because cases such as zero recur
    // for every type.
    std::string what;
    std::uint32_t hash;
    std::uint32_t expectedHash;
    // A vector because the lane count depends on the type: two lanes for Float2X2, four for
    // Float4X4.
    std::vector<std::uint32_t> wide;
    std::vector<std::uint32_t> expectedWide;  // empty: not checked
};

// Hashes m on the spot and keeps just the numbers, so M does not appear in the result type.
// Leaving out the last argument leaves expectedWide empty, and the table loop then checks Hash
// alone.
template <class M>
HashCase Case(const char* what, const M& m, std::uint32_t hash, std::vector<std::uint32_t> wide = {}) {
    const auto lanes = LaneBits(Math::HashWide(m));
    return {std::string(TextName<M>()) + ' ' + what, Math::Hash(m), hash, {lanes.begin(), lanes.end()}, std::move(wide)};
}

// M with one element's bits set, the rest +0.
template <class M>
M WithElement(int k, std::uint32_t bits) {
    M m;
    // k runs down the columns: column k / RowCount, row k % RowCount, so k = 11 in a Float3x4 is
    // c3.z. The element is set from raw bits so that -0, subnormals and NaN payloads can be chosen
    // exactly.
    ElementFieldAt(m, k) = Raw(bits);
    return m;
}

// Hash sums each element's bits times that element's multiplier, plus a constant, modulo 2^32. The
// zero case therefore shows the constant alone, and an element with raw bits 1 adds its bare
// multiplier: 0x9C9F0823 + 0xCF6EBA1D wraps to 0x6C0DC240.
TEST(FloatMatrixHash, ValuesFromTheConstantTables) {
    const SoftFloat one = SoftFloat::One();
    // Each -0 adds 0x80000000, and two of those cancel modulo 2^32. Float2X2 has four elements, so
    // -zero keeps the hash of zero; Float3X3 has nine, so 0x4FC93C25 becomes 0xCFC93C25. A lane
    // depends on the row length instead: three elements per row in Float2x3 turn 0xD2E590E5 into
    // 0x52E590E5, while the hash over all six stays put. The Float4X4 identity shares its Hash
    // with zero, and its lanes are what tell the two apart.
    const HashCase cases[] = {
        Case("zero", Float2X2::zero, 0xCF6EBA1Du, {0xB5F05AF1u, 0xB5F05AF1u}),
        Case("m00 raw 1", WithElement<Float2X2>(0, 1u), 0x9C9F0823u + 0xCF6EBA1Du),
        Case("-zero", -Float2X2::zero, 0xCF6EBA1Du, {0xB5F05AF1u, 0xB5F05AF1u}),
        Case("1..4", Counting<Float2X2>(), 0xCB2EBA1Du, {0xE5705AF1u, 0xDFB05AF1u}),

        Case("zero", Float2x3::zero, 0x8189A683u, {0xD2E590E5u, 0xD2E590E5u}),
        Case("-zero", -Float2x3::zero, 0x8189A683u, {0x52E590E5u, 0x52E590E5u}),
        Case("1..6", Counting<Float2x3>(), 0xD169A683u),

        Case("zero", Float2x4::zero, 0xAC5DB57Bu, {0xEBD0D005u, 0xEBD0D005u}),
        Case("ones", Float2x4(one), 0x6F5DB57Bu, {0x00D0D005u, 0xDBD0D005u}),
        Case("-zero", -Float2x4::zero, 0xAC5DB57Bu, {0xEBD0D005u, 0xEBD0D005u}),
        Case("c0.x -0", WithElement<Float2x4>(0, 0x80000000u), 0x2C5DB57Bu),
        Case("1..8", Counting<Float2x4>(), 0x941DB57Bu),

        Case("zero", Float3x2::zero, 0xEF63C699u, {0xD6258E5Bu, 0xD6258E5Bu, 0xD6258E5Bu}),
        Case("ones", Float3x2(true), 0xC863C699u, {0xC6258E5Bu, 0x69258E5Bu, 0x99258E5Bu}),
        Case("-zero", -Float3x2::zero, 0xEF63C699u, {0xD6258E5Bu, 0xD6258E5Bu, 0xD6258E5Bu}),
        Case("c0.x -0", WithElement<Float3x2>(0, 0x80000000u), 0x6F63C699u),
        Case("1..6", Counting<Float3x2>(), 0x1683C699u),

        Case("zero", Float3X3::zero, 0x4FC93C25u, {0xB8D969EDu, 0xB8D969EDu, 0xB8D969EDu}),
        Case("identity", Float3X3::identity, 0x36493C25u, {0x265969EDu, 0xA45969EDu, 0x595969EDu}),
        Case("-zero", -Float3X3::zero, 0xCFC93C25u, {0x38D969EDu, 0x38D969EDu, 0x38D969EDu}),
        Case("1..9", Counting<Float3X3>(), 0x0F993C25u),

        Case("zero", Float3x4::zero, 0xE121E6ADu, {0xD6258E5Bu, 0xD6258E5Bu, 0xD6258E5Bu}),
        Case("-zero", -Float3x4::zero, 0xE121E6ADu, {0xD6258E5Bu, 0xD6258E5Bu, 0xD6258E5Bu}),
        Case("c0.x -0", WithElement<Float3x4>(0, 0x80000000u), 0x6121E6ADu, {0x56258E5Bu, 0xD6258E5Bu, 0xD6258E5Bu}),
        Case("c0.x 1", WithElement<Float3x4>(0, 0x3F800000u), 0xB6A1E6ADu, {0xF1A58E5Bu, 0xD6258E5Bu, 0xD6258E5Bu}),
        Case("c3.z 1", WithElement<Float3x4>(11, 0x3F800000u), 0x5FA1E6ADu, {0xD6258E5Bu, 0xD6258E5Bu, 0x59A58E5Bu}),
        Case("identity block", Float3x4(one, SoftFloat(), SoftFloat(), SoftFloat(), SoftFloat(), one, SoftFloat(),
                                        SoftFloat(), SoftFloat(), SoftFloat(), one, SoftFloat()),
             0x8EA1E6ADu, {0xF1A58E5Bu, 0x12A58E5Bu, 0x15A58E5Bu}),
        Case("ones", Float3x4(one), 0x3221E6ADu, {0x4C258E5Bu, 0xA5258E5Bu, 0xBA258E5Bu}),
        Case("1..12", Counting<Float3x4>(), 0x1D01E6ADu, {0xB1E58E5Bu, 0x0C658E5Bu, 0xE2058E5Bu}),

        Case("zero", Float4x2::zero, 0x77E35E77u, {0xD75513F9u, 0xD75513F9u, 0xD75513F9u, 0xD75513F9u}),
        Case("ones", Float4x2(one), 0x40E35E77u, {0x1C5513F9u, 0xA65513F9u, 0x765513F9u, 0xBC5513F9u}),
        Case("c0.x 1", WithElement<Float4x2>(0, 0x3F800000u), 0x89635E77u,
             {0x82D513F9u, 0xD75513F9u, 0xD75513F9u, 0xD75513F9u}),
        Case("-zero", -Float4x2::zero, 0x77E35E77u, {0xD75513F9u, 0xD75513F9u, 0xD75513F9u, 0xD75513F9u}),
        Case("c0.x -0", WithElement<Float4x2>(0, 0x80000000u), 0xF7E35E77u),
        Case("1..8", Counting<Float4x2>(), 0x61635E77u),

        Case("zero", Float4x3::zero, 0x6E050B01u, {0xE16BC89Du, 0xE16BC89Du, 0xE16BC89Du, 0xE16BC89Du}),
        Case("-zero", -Float4x3::zero, 0x6E050B01u, {0x616BC89Du, 0x616BC89Du, 0x616BC89Du, 0x616BC89Du}),
        Case("c0.x -0", WithElement<Float4x3>(0, 0x80000000u), 0xEE050B01u),
        Case("c0.x 1", WithElement<Float4x3>(0, 0x3F800000u), 0x03850B01u,
             {0x26EBC89Du, 0xE16BC89Du, 0xE16BC89Du, 0xE16BC89Du}),
        Case("ones", Float4x3(one), 0x88050B01u, {0x5BEBC89Du, 0x2AEBC89Du, 0x2DEBC89Du, 0x98EBC89Du}),
        Case("1..12", Counting<Float4x3>(), 0xB7450B01u, {0x022BC89Du, 0xA50BC89Du, 0xBF3BC89Du, 0x983BC89Du}),

        Case("zero", Float4X4::zero, 0x52F7230Fu, {0x9C8A2F05u, 0x9C8A2F05u, 0x9C8A2F05u, 0x9C8A2F05u}),
        Case("identity", Float4X4::identity, 0x52F7230Fu, {0x1B0A2F05u, 0x070A2F05u, 0xDC0A2F05u, 0x110A2F05u}),
        Case("-zero", -Float4X4::zero, 0x52F7230Fu, {0x9C8A2F05u, 0x9C8A2F05u, 0x9C8A2F05u, 0x9C8A2F05u}),
        Case("1..16", Counting<Float4X4>(), 0x4477230Fu),
    };
    for (const HashCase& c : cases) {
        // A non-fatal check, so one wrong constant does not hide the rows after it.
        EXPECT_EQ(c.hash, c.expectedHash) << c.what;
        if (!c.expectedWide.empty()) {
            // Comparing whole vectors also catches a wrong number of lanes.
            EXPECT_EQ(c.wide, c.expectedWide) << c.what;
        }
    }
}

// The 32 bits are kept and only their reading changes. 0xCF6EBA1D has its top bit set and reads as
// 0xCF6EBA1D - 2^32 = -814826979, while 0x6F5DB57B stays positive as 1868412283.
TEST(FloatMatrixHash, GetHashCodeIsTheHashReadAsASignedInt) {
    EXPECT_EQ(Float2X2::zero.GetHashCode(), -814826979);
    EXPECT_EQ(Float2x4::zero.GetHashCode(), -1403144837);
    EXPECT_EQ(Float2x4(SoftFloat::One()).GetHashCode(), 1868412283);
    EXPECT_EQ(Float3x2::zero.GetHashCode(), -278673767);
    // Built from SoftFloat one here and from true in the table; both must give 0xC863C699, read as
    // -932985191.
    EXPECT_EQ(Float3x2(SoftFloat::One()).GetHashCode(), -932985191);
    EXPECT_EQ(Float3X3::zero.GetHashCode(), 1338588197);
    EXPECT_EQ(Float3X3::identity.GetHashCode(), 910769189);
    EXPECT_EQ(Float3x4::zero.GetHashCode(), -517871955);
    EXPECT_EQ(Float3x4(SoftFloat::One()).GetHashCode(), 841082541);
    EXPECT_EQ(Float4x2::zero.GetHashCode(), 2011389559);
    EXPECT_EQ(Float4x2(SoftFloat::One()).GetHashCode(), 1088642679);
    EXPECT_EQ(Float4x3::zero.GetHashCode(), 1845824257);
    EXPECT_EQ(Float4X4::identity.GetHashCode(), 1391928079);
}

template <class M>
class FloatMatrixHashRules : public ::testing::Test {};
// Instantiates the rules for each type in the list. They compare against the hashes of M::zero, so
// they need no per-type constants.
TYPED_TEST_SUITE(FloatMatrixHashRules, Testing::FloatMatrixTypes, Testing::MatrixTypeNames);

// Every multiplier is odd: turning one +0 into -0 adds 0x80000000 to Hash and
// to the HashWide lane of that element's row, and to no other lane; the
// matrices stay Equals.
TYPED_TEST(FloatMatrixHashRules, ASignedZeroMovesTheHashAndItsRowsLaneOnly) {
    using M = TypeParam;
    const auto zeroWide = LaneBits(Math::HashWide(M::zero));
    for (int k = 0; k < ElementCount<M>; ++k) {
        const M m = WithElement<M>(k, 0x80000000u);
        // Equals compares numbers, so the sign of a zero does not count, although the hashes below
        // do see it.
        EXPECT_TRUE(m.Equals(M::zero));
        EXPECT_EQ(Math::Hash(m), Math::Hash(M::zero) + 0x80000000u) << "element " << k;
        EXPECT_EQ(m.GetHashCode(), static_cast<std::int32_t>(Math::Hash(m)));
        auto wide = zeroWide;
        // k % RowCount is the element's row, which is also its lane: k = 11 in a Float3x4 changes
        // lane 2. The unsigned addition wraps, so it flips the lane's top bit and leaves the rest
        // alone.
        wide[static_cast<std::size_t>(k % RowCount<M>)] += 0x80000000u;
        EXPECT_EQ(LaneBits(Math::HashWide(m)), wide) << "element " << k;
    }
    // NaNs of different payloads hash differently.
    EXPECT_NE(Math::Hash(M(Raw(0x7FC00000u))), Math::Hash(M(Raw(0x7FC00001u))));
}

// The checks are static assertions, so a wrong value, or a step that cannot run in a constant
// expression, stops the build instead of failing at run time.
TEST(FloatMatrixHash, UsableAtCompileTime) {
    static_assert(Math::Hash(Float2X2::zero) == 0xCF6EBA1Du);
    // y is the lane of the second row, the second value listed for the identity in the table
    // above.
    static_assert(Math::HashWide(Float4X4::identity).y == 0x070A2F05u);
    static_assert(Float3X3::identity.GetHashCode() == 910769189);
}

}  // namespace
}  // namespace Vestrel::Mathematics
