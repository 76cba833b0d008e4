// The hash constant pool and its two window layouts, checked against the
// written-out hashes of the 2x2 integer and Bool matrices, which read the
// pool through the same layouts as every other hashed type.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>

#include "mathematics/vectors/hash_constant_pool.h"

namespace Vestrel::Mathematics {
namespace {

TEST(HashConstantPool, HoldsDistinctOddConstantsReadCyclically) {
    const std::set<std::uint32_t> distinct(HashConstantPool.begin(), HashConstantPool.end());
    EXPECT_EQ(distinct.size(), HashConstantPool.size());
    for (const std::uint32_t constant : HashConstantPool) EXPECT_EQ(constant & 1u, 1u) << std::hex << constant;
    static_assert(PoolConstant<256> == HashConstantPool[0] && PoolConstant<257> == 0x5D19E1D5u);
    static_assert(PoolConstant<255> == 0x55E84827u);
}

// Int2x2 reads the number layout from 48: Hash = 0x9B13B92D + 0xE191B035 m00
// + 0x68586FAF m10 + 0xD4DFF6D3 m01 + 0xCB634F4D m11, HashWide = (0x676E8407
// + 0x4ABF0813 m00 + 0xD75513F9 m01, 0x676E8407 + 0x86068063 m10 + 0x5AB3E8CD
// m11); the elements go in column by column (m00, m10, m01, m11).
TEST(HashConstantPool, NumberWindowIsMultipliersAddendThenTheWideOnes) {
    const std::array<std::uint32_t, 4> elements = {3u, 5u, 0xFFFFFFFFu, 7u};
    EXPECT_EQ(HashWindow::NumberHash<48>(elements),
              0x9B13B92Du + 0xE191B035u * 3u + 0x68586FAFu * 5u + 0xD4DFF6D3u * 0xFFFFFFFFu + 0xCB634F4Du * 7u);
    const std::array<std::uint32_t, 2> wide = {0x676E8407u + 0x4ABF0813u * 3u + 0xD75513F9u * 0xFFFFFFFFu,
                                               0x676E8407u + 0x86068063u * 5u + 0x5AB3E8CDu * 7u};
    EXPECT_EQ((HashWindow::NumberHashWide<48, 2>(elements)), wide);
    // The Int2x2 identity and zero, and the Float4X4 zero, whose window starts at 102.
    static_assert(HashWindow::NumberHash<48>(std::array<std::uint32_t, 4>{1u, 0u, 0u, 1u}) == 0x4808B8AFu);
    static_assert(HashWindow::NumberHash<48>(std::array<std::uint32_t, 4>{}) == 0x9B13B92Du);
    static_assert(HashWindow::NumberHash<102>(std::array<std::uint32_t, 16>{}) == 0x52F7230Fu);
}

// Bool2x2 reads the bool layout from 32: Hash = (m00 ? 0x5D1B165B :
// 0x7AF32C49) + (m10 ? 0x87096CD7 : 0xAE131389) + (m01 ? 0xAAC3C25D :
// 0x4C7F6DD1) + (m11 ? 0xD21D0945 : 0x4822A3E9), HashWide = ((m00 ?
// 0x5BA2C50B : 0x88FCAB2D) + (m01 ? 0x77E35E77 : 0xCD266C89), (m10 ?
// 0x8C455ACB : 0x614DA60D) + (m11 ? 0x863E3729 : 0xF1852A33)).
TEST(HashConstantPool, BoolWindowIsFalseThenTrueConstantsPerColumn) {
    static_assert(HashWindow::BoolHash<32, 2>(std::array<bool, 4>{}) == 0xBDA8518Cu);
    static_assert(HashWindow::BoolHash<32, 2>(std::array<bool, 4>{true, true, true, true}) == 0x61054ED4u);
    const std::array<bool, 4> elements = {true, false, false, true};  // m00, m10, m01, m11
    EXPECT_EQ((HashWindow::BoolHash<32, 2>(elements)), 0x5D1B165Bu + 0xAE131389u + 0x4C7F6DD1u + 0xD21D0945u);
    const std::array<std::uint32_t, 2> wide = {0x5BA2C50Bu + 0xCD266C89u, 0x614DA60Du + 0x863E3729u};
    EXPECT_EQ((HashWindow::BoolHashWide<32, 2>(elements)), wide);
}

}  // namespace
}  // namespace Vestrel::Mathematics
