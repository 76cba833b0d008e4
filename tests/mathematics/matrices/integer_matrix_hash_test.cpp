// Math::Hash and Math::HashWide of the Int, UInt and Bool matrices: the
// worked values, values worked out by hand from the constant pool, the 2x2
// formulas written out term by term, the wrap of the windows past index 255,
// and for all 27 types that one changed element changes Hash and exactly its
// own row's wide lane.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

#include "mathematics/matrices/matrices.h"
#include "tests/mathematics/matrices/integer_matrix_test_support.h"
#include "tests/mathematics/matrices/matrix_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::SameBits;

// With every element 0 all products vanish and the addend is left. HashWide adds the same addend
// in each lane, hence the equal lanes.
TEST(IntegerMatrixHash, ZeroMatricesHashToTheAddends) {
    EXPECT_EQ(Math::Hash(Int2x2::zero), 0x9B13B92Du);
    EXPECT_THAT(Math::HashWide(Int2x2::zero), SameBits(UInt2(0x676E8407u, 0x676E8407u)));
    EXPECT_EQ(Math::Hash(UInt2x2::zero), 0x841D8225u);
    EXPECT_THAT(Math::HashWide(UInt2x2::zero), SameBits(UInt2(0x7809205Fu, 0x7809205Fu)));
    EXPECT_EQ(Math::Hash(Int4x4::zero), 0xD4DFF6D3u);
}

TEST(IntegerMatrixHash, WorkedValues) {
    // The identity keeps the addend and the constants of m00 and m11: 0x9B13B92D + 0xE191B035 +
    // 0xCB634F4D is 0x4808B8AF modulo 2^32.
    EXPECT_EQ(Math::Hash(Int2x2::identity), 0x4808B8AFu);
    // Each lane has one diagonal element: 0x676E8407 + 0x4ABF0813 = 0xB22D8C1A for row 0 and
    // 0x676E8407 + 0x5AB3E8CD = 0xC2226CD4 for row 1.
    EXPECT_THAT(Math::HashWide(Int2x2::identity), SameBits(UInt2(0xB22D8C1Au, 0xC2226CD4u)));
    // An element of -1 is 0xFFFFFFFF, so each product is the negated constant and the hash is the
    // addend less the sum of all four constants, modulo 2^32.
    EXPECT_EQ(Math::Hash(Int2x2(-1)), 0xB0E65329u);
    // Not an addend alone as in the integer types: a false element brings a constant of its own,
    // and this value is the sum of four of them.
    EXPECT_EQ(Math::Hash(Bool2x2(false)), 0xBDA8518Cu);
    EXPECT_EQ(Math::Hash(Bool2x2(true)), 0x61054ED4u);

    EXPECT_EQ(Math::Hash(Int3x3::identity), 0x3D24884Cu);
    EXPECT_THAT(Math::HashWide(Int3x3::identity), SameBits(UInt3(0x4CBC3AF8u, 0x19E29EF4u, 0x4831FD72u)));
    EXPECT_EQ(Math::Hash(Int4x3(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)), 0x6C4754F5u);
    EXPECT_EQ(Math::Hash(Bool4x4(Int4x4::identity == 1)), 0xE414ABFAu);
    EXPECT_EQ(Math::Hash(UInt2x3(0xFFFFFFFFu)), 0xF4EFF2E5u);
    // Bool4x2's wide window runs from index 242 across 255 to index 1.
    EXPECT_THAT(Math::HashWide(Bool4x2(true)), SameBits(UInt4(0x450BF10Au, 0x4A22E2E2u, 0x158A65D6u, 0xEB1F3DBAu)));
}

// The 2x2 hashes with their constants written out, row then column names.
TEST(IntegerMatrixHash, TwoByTwoFormulasTermByTerm) {
    std::mt19937 random(2);
    for (int trial = 0; trial < 100; ++trial) {
        const std::uint32_t m00 = static_cast<std::uint32_t>(random()), m01 = static_cast<std::uint32_t>(random()),
                            m10 = static_cast<std::uint32_t>(random()), m11 = static_cast<std::uint32_t>(random());
        const UInt2x2 u(m00, m01, m10, m11);
        // The conversion keeps the bits, so the same four unsigned numbers serve the expected
        // values of the Int and the UInt hash.
        const Int2x2 i(u);
        // The terms run column by column (m00, m10, m01, m11), unlike the row order of the
        // constructor's arguments. Unsigned arithmetic supplies the reduction modulo 2^32. In
        // HashWide each lane sums the products of one row.
        EXPECT_EQ(Math::Hash(i), 0x9B13B92Du + 0xE191B035u * m00 + 0x68586FAFu * m10 + 0xD4DFF6D3u * m01 + 0xCB634F4Du * m11);
        EXPECT_THAT(Math::HashWide(i), SameBits(UInt2(0x676E8407u + 0x4ABF0813u * m00 + 0xD75513F9u * m01,
                                                      0x676E8407u + 0x86068063u * m10 + 0x5AB3E8CDu * m11)));
        EXPECT_EQ(Math::Hash(u), 0x841D8225u + 0xB36DE767u * m00 + 0x6FCA387Du * m10 + 0xAF0F3103u * m01 + 0xE4A056C7u * m11);
        EXPECT_THAT(Math::HashWide(u), SameBits(UInt2(0x7809205Fu + 0xC9393C7Du * m00 + 0xD9AFD06Du * m01,
                                                      0x7809205Fu + 0xD42EAFA3u * m10 + 0x97A65421u * m11)));

        const bool b00 = (m00 & 1u) != 0, b01 = (m01 & 1u) != 0, b10 = (m10 & 1u) != 0, b11 = (m11 & 1u) != 0;
        const Bool2x2 b(b00, b01, b10, b11);
        // The Bool formula has neither product nor addend: each element selects one of two
        // constants, the first for true and the second for false.
        EXPECT_EQ(Math::Hash(b), (b00 ? 0x5D1B165Bu : 0x7AF32C49u) + (b10 ? 0x87096CD7u : 0xAE131389u) +
                                     (b01 ? 0xAAC3C25Du : 0x4C7F6DD1u) + (b11 ? 0xD21D0945u : 0x4822A3E9u));
        EXPECT_THAT(Math::HashWide(b), SameBits(UInt2((b00 ? 0x5BA2C50Bu : 0x88FCAB2Du) + (b01 ? 0x77E35E77u : 0xCD266C89u),
                                                      (b10 ? 0x8C455ACBu : 0x614DA60Du) + (b11 ? 0x863E3729u : 0xF1852A33u))));
    }
}

// Bool4x2 and Bool4x4 share the start 226: Bool4x2's Hash window is the
// first half of Bool4x4's, its HashWide window the second half.
TEST(IntegerMatrixHash, BoolFourByTwoWindowsAreTheHalvesOfBoolFourByFours) {
    std::mt19937 random(3);
    // The language leaves the order of the four draws open, so the columns may differ between
    // compilers. The checks hold for any columns and do not depend on it.
    const auto randomColumn = [&] { return Bool4((random() & 1u) != 0, (random() & 1u) != 0, (random() & 1u) != 0, (random() & 1u) != 0); };
    const Bool4 none(false);
    for (int trial = 0; trial < 32; ++trial) {
        const Bool4 c0 = randomColumn(), c1 = randomColumn(), c2 = randomColumn(), c3 = randomColumn();
        // Both Bool4x4 values share c2 and c3, so the terms of those columns cancel and the
        // difference is due to columns 0 and 1. Bool4x2 has 8 elements with two constants each, so
        // its Hash window is 226 to 241, the same indices Bool4x4 uses for these two columns.
        EXPECT_EQ(Math::Hash(Bool4x4(c0, c1, c2, c3)) - Math::Hash(Bool4x4(none, none, c2, c3)),
                  Math::Hash(Bool4x2(c0, c1)) - Math::Hash(Bool4x2(none, none)));
        const UInt4 wide = Math::HashWide(Bool4x2(c2, c3)), wideNone = Math::HashWide(Bool4x2(none, none));
        // Now columns 0 and 1 cancel. The indices 242 to 257, which wrap past 255 to 0 and 1, are
        // spread over the four lanes of HashWide, so the lanes have to be summed before they
        // compare with Hash. The subtractions may wrap; equality modulo 2^32 is what counts.
        EXPECT_EQ(Math::Hash(Bool4x4(none, none, c2, c3)) - Math::Hash(Bool4x4(none, none, none, none)),
                  (wide.x + wide.y + wide.z + wide.w) - (wideNone.x + wideNone.y + wideNone.z + wideNone.w));
    }
}

template <class M>
class MatrixHashOfEveryType : public testing::Test {};
TYPED_TEST_SUITE(MatrixHashOfEveryType, Testing::IntegerAndBoolMatrixTypes, Testing::MatrixTypeNames);

TYPED_TEST(MatrixHashOfEveryType, OneChangedElementChangesHashAndExactlyItsRowsWideLane) {
    using M = TypeParam;
    // Masks for XOR: the lowest bit, the top bit, all bits, and a mixture.
    constexpr std::uint32_t s_changes[] = {1u, 0x80000000u, 0xFFFFFFFFu, 0x12345679u};
    Testing::LaneMismatches mismatches;
    for (std::size_t seed = 0; seed < Testing::s_grid.size(); ++seed) {
        ElementBitArray<M> bits = ElementBits(Testing::GridMatrix<SameShape<std::uint32_t, M>>(-1, 0, seed));
        if constexpr (BoolMatrix<M>) {
            // Reduced to 0 or 1, so that flipping bit 0 below really switches the element between
            // false and true.
            for (auto& bit : bits) bit &= 1u;
        }
        const M m = FromElementBits<M>(bits);
        const std::uint32_t hash = Math::Hash(m);
        const auto wide = LaneBits(Math::HashWide(m));
        EXPECT_EQ(m.GetHashCode(), static_cast<std::int32_t>(hash));
        for (int k = 0; k < ElementCount<M>; ++k) {
            for (const std::uint32_t change : s_changes) {
                // For a Bool element bit 0 alone matters; the other masks would set further bits.
                if (BoolMatrix<M> && change != 1u) continue;
                ElementBitArray<M> changedBits = bits;
                changedBits[static_cast<std::size_t>(k)] ^= change;
                const M changed = FromElementBits<M>(changedBits);
                const auto changedWide = LaneBits(Math::HashWide(changed));
                const auto where = [&](std::ostream& os) {
                    os << "element " << k << " of " << testing::PrintToString(m) << " changed by 0x" << std::hex << change;
                };
                // No single value is right here, only "different from hash". Check needs an
                // expected value, so it gets ~hash, which can never equal the hash found and
                // therefore records the mismatch.
                if (Math::Hash(changed) == hash) mismatches.Check(Math::Hash(changed), ~hash, where);
                for (int r = 0; r < RowCount<M>; ++r) {
                    const auto lane = static_cast<std::size_t>(r);
                    // Elements are numbered column by column, so the remainder is the row: with 4
                    // rows, element 6 is row 2 of column 1.
                    const bool ownRow = r == k % RowCount<M>;
                    // True in both failing cases: the lane of the changed row stayed the same, or
                    // a lane of another row moved. The expected value reported is ~wide for the
                    // first and the old lane for the second.
                    if (ownRow != (changedWide[lane] != wide[lane])) {
                        mismatches.Check(changedWide[lane], ownRow ? ~wide[lane] : wide[lane], where);
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches.Report(), "");
}

}  // namespace
}  // namespace Vestrel::Mathematics
