// Math::Hash, Math::HashWide and GetHashCode of the vector types: raw lane
// bits times fixed per-type constants, compared with values worked out from
// the constant tables by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "mathematics/vectors/vectors.h"
#include "tests/mathematics/vectors/vector_test_support.h"

namespace Vestrel::Mathematics {
namespace {

using Testing::F;
using Testing::HasBits;
using Testing::Raw;
using Testing::SameBits;

// The hashes are computed while the table is initialised, so vectors of different types can share
// one plain row type. With zero int lanes only the addend remains, as for Int2(0, 0). The two
// Float2 rows differ in the top bit alone: 0x80000000 times an odd constant is 0x80000000 modulo
// 2^32, so the sign of -0 flips just that bit of the hash.
TEST(VectorHash, HashOfKnownVectors) {
    const SoftFloat one = SoftFloat::One();
    const struct {
        const char* what;
        std::uint32_t hash;
        std::uint32_t expected;
    } cases[] = {
        {"Float2(+0, +0)", Math::Hash(Float2(F(0), F(0))), 0xDCDD5341u},
        {"Float2(-0, +0)", Math::Hash(Float2(Raw(0x80000000u), F(0))), 0x5CDD5341u},
        {"Float4(1, 1, 1, 1)", Math::Hash(Float4(one)), 0x29836EE1u},
        {"Float4(1, 2, 3, 4)", Math::Hash(Float4(F(1), F(2), F(3), F(4))), 0x4CC36EE1u},
        {"Float3(1, 2, 3)", Math::Hash(Float3(F(1), F(2), F(3))), 0x199513F9u},
        {"Int2(0, 0)", Math::Hash(Int2(0, 0)), 0xA9D919BFu},
        {"Int2(1, 2)", Math::Hash(Int2(1, 2)), 0x340B1848u},
        {"Int2(-1, 0)", Math::Hash(Int2(-1, 0)), 0x26239788u},
        {"Int3(1, 2, 3)", Math::Hash(Int3(1, 2, 3)), 0xAF2D05FFu},
        {"UInt2(1, 2)", Math::Hash(UInt2(1, 2)), 0x440E2C3Eu},
        {"UInt3(1, 2, 3)", Math::Hash(UInt3(1, 2, 3)), 0x9E19137Du},
        {"Bool2(F, F)", Math::Hash(Bool2(false, false)), 0xEDBC6790u},
        {"Bool2(T, F)", Math::Hash(Bool2(true, false)), 0x57C8E9B2u},
        {"Bool2(T, T)", Math::Hash(Bool2(true, true)), 0x5D0B4D9Au},
        {"Bool4(T, T, T, T)", Math::Hash(Bool4(true)), 0xD3D95DEAu},
        {"Bool4(T, F, T, F)", Math::Hash(Bool4(true, false, true, false)), 0xC0AF1B2Au},
    };
    for (const auto& c : cases) EXPECT_EQ(c.hash, c.expected) << c.what;
}

TEST(VectorHash, HashWideHashesEachLaneAlone) {
    EXPECT_THAT(Math::HashWide(Int2(1, 2)), SameBits(UInt2(0x212AF6DEu, 0xCEA2EAD5u)));
    // The three zero lanes all show the bare addend 0xA8977779, and only the x lane, holding the
    // bits of 1, moves away from it.
    EXPECT_THAT(Math::HashWide(Float4(SoftFloat::One(), F(0), F(0), F(0))),
                SameBits(UInt4(0xCD177779u, 0xA8977779u, 0xA8977779u, 0xA8977779u)));
    EXPECT_THAT(Math::HashWide(Float2(F(1), F(2))), SameBits(UInt2(0xD103C801u, 0x8583C801u)));
    // A zero lane gives the addend; a bool lane its false or true constant.
    EXPECT_THAT(Math::HashWide(UInt3(0u)), SameBits(UInt3(0xCB634F4Du)));
    EXPECT_THAT(Math::HashWide(Bool3(true, false, true)), SameBits(UInt3(0xAE131389u, 0x670D6809u, 0x87096CD7u)));
    EXPECT_THAT(Math::HashWide(Bool2(false, true)), SameBits(UInt2(0xC9F27FCBu, 0xCC74B3B7u)));
    // Bool lanes have constants of their own for each position: y and w are both true here, yet
    // give 0x565ED63F and 0xDCAF0351.
    EXPECT_THAT(Math::HashWide(Bool4(false, true, false, true)),
                SameBits(UInt4(0xFE31134Fu, 0x565ED63Fu, 0x9D77A59Bu, 0xDCAF0351u)));
    // The x lane is written as multiplier plus addend. The sum wraps modulo 2^32, from 0x105E06496
    // to 0x05E06496, just as the hash's own unsigned arithmetic does.
    EXPECT_THAT(Math::HashWide(Int4(1, 0, 0, 0)), SameBits(UInt4(0x83B5E729u + 0x822A7D6Du, 0x822A7D6Du, 0x822A7D6Du, 0x822A7D6Du)));
}

TEST(VectorHash, RawBitsNotValues) {
    // Two NaNs with different payloads hash differently; +0 and -0 too.
    EXPECT_NE(Math::Hash(Float2(Raw(0x7FC00000u), F(1))), Math::Hash(Float2(Raw(0x7FC00001u), F(1))));
    // The single argument fills all three lanes, so the inputs differ in three sign bits and in
    // nothing else.
    EXPECT_NE(Math::Hash(Float3(Raw(0x80000000u))), Math::Hash(Float3(F(0))));
    // Int and UInt lanes with the same bits hash by their own constants.
    EXPECT_NE(Math::Hash(Int2(-1, 0)), Math::Hash(UInt2(Int2(-1, 0))));
}

TEST(VectorHash, GetHashCodeIsHashAsSignedInt) {
    // The same 32 bits read as two's complement: 0xD3D95DEA is 3554237930, and subtracting 2^32
    // gives -740729366. A hash below 2^31, such as the one for Int2(1, 2), keeps its value.
    EXPECT_EQ(Bool4(true).GetHashCode(), -740729366);
    EXPECT_EQ(Int2(1, 2).GetHashCode(), 873142344);
    EXPECT_EQ(Int2(0, 0).GetHashCode(), -1445389889);
    EXPECT_EQ(UInt3(1, 2, 3).GetHashCode(), -1642523779);
    const Float4 f(F(1), F(2), F(3), F(4));
    EXPECT_EQ(f.GetHashCode(), static_cast<std::int32_t>(Math::Hash(f)));
}

// The compiler does the checking, so the test has nothing left to do when run. It breaks the build
// if Hash or GetHashCode stops being constexpr, and the values repeat those checked at run time
// above.
TEST(VectorHash, UsableAtCompileTime) {
    static_assert(Math::Hash(Int3(1, 2, 3)) == 0xAF2D05FFu);
    static_assert(Math::Hash(Bool2(true, false)) == 0x57C8E9B2u);
    static_assert(Int2(1, 2).GetHashCode() == 873142344);
}

}  // namespace
}  // namespace Vestrel::Mathematics
